// Message sink, wait cursor and yield hook.
#include "platform/Messages.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

MessageSink& Sink() {
  static MessageSink sink;
  return sink;
}

WaitCursorHook& CursorHook() {
  static WaitCursorHook hook;
  return hook;
}

int& CursorDepth() {
  static int depth = 0;
  return depth;
}

YieldHook& YieldHookSlot() {
  static YieldHook hook;
  return hook;
}

// Without a window system: the message goes to standard error and the
// affirmative answer is given.
MessageResult DefaultSink(const Message& message) {
  std::fprintf(stderr, "%s: %s\n", message.caption.c_str(), message.text.c_str());
  std::fflush(stderr);
  return message.buttons == MessageButtons::YesNo ? MessageResult::Yes : MessageResult::Ok;
}

}  // namespace

MessageResult ShowMessage(const Message& message) {
  // A copy, so that a sink replacing itself while it runs stays alive.
  MessageSink sink = Sink();
  return sink ? sink(message) : DefaultSink(message);
}

MessageResult ShowMessage(const std::string& caption, const std::string& text, MessageKind kind,
                          MessageButtons buttons) {
  Message message;
  message.caption = caption;
  message.text = text;
  message.kind = kind;
  message.buttons = buttons;
  return ShowMessage(message);
}

MessageSink SetMessageSink(MessageSink sink) { return std::exchange(Sink(), std::move(sink)); }

void SetWaitCursorHook(WaitCursorHook hook) { CursorHook() = std::move(hook); }

void BeginWaitCursor() {
  if (CursorDepth()++ == 0 && CursorHook()) CursorHook()(true);
}

void EndWaitCursor() {
  if (CursorDepth() == 0) return;
  if (--CursorDepth() == 0 && CursorHook()) CursorHook()(false);
}

int WaitCursorDepth() { return CursorDepth(); }

void SetYieldHook(YieldHook hook) { YieldHookSlot() = std::move(hook); }

void Yield() {
  YieldHook hook = YieldHookSlot();
  if (hook) hook();
}

}  // namespace platform
