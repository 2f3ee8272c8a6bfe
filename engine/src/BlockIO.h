#pragma once
// Block transfer and the block cache of a data file.
//
// Blocks are read and written whole at block number x block size (a
// virtual data file keeps them in its memory area). The cache keeps the
// root in slot 0, second-level index blocks in slots 1-2 and leaves in the
// remaining slots; a missing block takes a victim slot of its class round
// robin, writing a dirty victim back first. Overflow and freed blocks are
// written at once (into the copy below) and take no slot.
//
// While a file is open its blocks lie in a copy in memory (TBlockImage)
// and the slots point into it. A block written (a dirty victim, an
// overflow or freed block, an appended one) stays in the copy, and the
// flush writes every block the copy holds unwritten in the order of the
// file (the blocks beyond its end first), then the header counters. A call
// that opens the file flushes it before it returns, a quick mode at
// oxflush and at its end. While the file is open for update its share mode
// keeps every other open out, so no other process sees the blocks wait;
// a writer killed in a quick update leaves the file as its last flush left
// it. Blocks beyond the copy's limit live in the slots' own buffers and
// are written when evicted.
//
// Every change an operation makes goes through ChangeSlot, WriteBlockNow or
// the header, after BeginChanges: the block's earlier state is kept, so a
// failed operation is undone (UndoChanges) and leaves the file as it was.
// Only a last change after which nothing can fail (ChangeSlotLast) keeps
// no earlier state.
#include <cstdint>

#include "FileContext.h"

namespace orbis {

// Raw transfer; 0 or -1 "I/O error".
int16_t ReadBlockRaw(TFileContext& file, int16_t number, uint8_t* buffer);
int16_t WriteBlockRaw(TFileContext& file, int16_t number, const uint8_t* buffer);
int16_t WriteHeaderCounters(TFileContext& file);  // bytes 16-25
int16_t WriteWholeHeader(TFileContext& file);     // bytes 0-25

// Forgets the copy of the open file's blocks (at open and close) and
// empties the slots that lie in it.
void DropImage(TFileContext& file);

enum class TSlotClass { Index, Leaf };
constexpr uint32_t SlotBit(int slot) { return slot >= 0 ? (1u << slot) : 0u; }

// The slot caching the block, or -1.
int FindCachedSlot(const TFileContext& file, int16_t number);
// The slot holding the block, reading it into a victim of its class when
// absent; slots in avoidMask are not taken. Negative: an error code.
int GetBlock(TFileContext& file, int16_t number, TSlotClass cls, uint32_t avoidMask = 0);
// A slot for a block whose content the caller writes from scratch.
int ClaimSlot(TFileContext& file, int16_t number, TSlotClass cls, uint32_t avoidMask = 0);
// Makes sure slot 0 holds the root block.
int16_t LoadRoot(TFileContext& file);
// Empties every slot (the root too unless keepRoot).
void EmptyCache(TFileContext& file, bool keepRoot);
// The block's current content as the cache or the file holds it, leaving
// the cache as it is (for checks and tools).
int16_t ReadBlockCurrent(TFileContext& file, int16_t number, uint8_t* buffer);

// Call before changing a slot's buffer: keeps its earlier state for an
// undo and marks it dirty.
void ChangeSlot(TFileContext& file, int slot);
// The same for an operation's last change, after which nothing can fail:
// the slot is marked dirty, and no earlier state needs keeping.
void ChangeSlotLast(TFileContext& file, int slot);
// Writes a block at once (overflow and free blocks); a cached copy takes
// the new content.
int16_t WriteBlockNow(TFileContext& file, int16_t number, const uint8_t* buffer);

// Block allocation: the head of the free chain, or a new block appended to
// the file. -9 when the file holds 32767 blocks already.
int16_t AllocateBlock(TFileContext& file, int16_t& number);
// Block release: a zeroed block of kind 3 linked to the free chain's head
// becomes the head, written at once; its slot is emptied.
int16_t FreeBlock(TFileContext& file, int16_t number);

// Writes every dirty block and, when changed, the header counters.
int16_t FlushBlocks(TFileContext& file);

// Change log of one operation.
void BeginChanges(TFileContext& file);
void CommitChanges(TFileContext& file);
void UndoChanges(TFileContext& file);
// Ends an operation: commits when result >= 0, else undoes. Returns result.
int16_t EndChanges(TFileContext& file, int16_t result);

}  // namespace orbis
