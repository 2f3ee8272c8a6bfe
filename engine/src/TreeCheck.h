#pragma once
// The tree checker: walks a data file's blocks (as the cache and the file
// hold them, without disturbing the cache) and checks every structural
// rule of the store:
// - header counters in range, the root at block 1;
// - three levels: root and second-level index blocks of kind 1, leaves of
//   kind 2; every child in range and met once;
// - keys strictly ascending within and across leaves, every index entry
//   equal to its subtree's highest key, the end marker as the last key of
//   every level and as the last record of the last leaf only;
// - record lengths: stored whole at most U / 2, split records longer, with
//   a sound overflow chain of exactly their overflow length;
// - the record count equal to the records in the leaves;
// - the free chain of kind-3 blocks, and every block below blocks-in-use
//   either in the tree or on the free chain.
#include <cstdint>
#include <string>
#include <vector>

#include "FileContext.h"

namespace orbis {

struct TTreeReport {
  std::vector<std::string> problems;
  int32_t records = 0;
  int indexBlocks = 0;  // root included
  int leaves = 0;
  int overflowBlocks = 0;
  int freeBlocks = 0;

  bool Ok() const { return problems.empty(); }
  std::string Text() const;
};

TTreeReport CheckTree(TFileContext& file);

}  // namespace orbis
