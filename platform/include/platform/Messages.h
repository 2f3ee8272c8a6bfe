#pragma once
// Message boxes, the wait cursor and the yield hook: system services the
// engine, the text library and the program call. Each has a default that
// needs no window system and can be replaced by the program or a test.
#include <functional>
#include <string>
#include <utility>

#include "platform/Export.h"

namespace platform {

enum class MessageKind { Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

struct Message {
  std::string caption;
  std::string text;  // UTF-8
  MessageKind kind = MessageKind::Warning;
  MessageButtons buttons = MessageButtons::Ok;
};

using MessageSink = std::function<MessageResult(const Message&)>;

// Shows a message through the installed sink (default: standard error,
// answering Ok or Yes).
KDPLATFORM_API MessageResult ShowMessage(const Message& message);
KDPLATFORM_API MessageResult ShowMessage(const std::string& caption, const std::string& text,
                                         MessageKind kind = MessageKind::Warning,
                                         MessageButtons buttons = MessageButtons::Ok);
// Installs a sink; returns the previous one (empty while the default was
// in place). An empty sink restores the default.
KDPLATFORM_API MessageSink SetMessageSink(MessageSink sink);
// Installs a sink for the life of the scope (tests capture messages so).
class MessageSinkScope {
 public:
  explicit MessageSinkScope(MessageSink sink) : previous_(SetMessageSink(std::move(sink))) {}
  ~MessageSinkScope() { SetMessageSink(std::move(previous_)); }
  MessageSinkScope(const MessageSinkScope&) = delete;
  MessageSinkScope& operator=(const MessageSinkScope&) = delete;

 private:
  MessageSink previous_;
};

// Wait cursor: Begin shows it and End restores the previous cursor. Nested
// scopes are counted; the hook sees every change of the shown cursor (busy
// on the first Begin, not busy on the matching last End). An End without a
// Begin does nothing.
using WaitCursorHook = std::function<void(bool busy)>;
KDPLATFORM_API void SetWaitCursorHook(WaitCursorHook hook);
KDPLATFORM_API void BeginWaitCursor();
KDPLATFORM_API void EndWaitCursor();
// Number of Begins not yet ended.
KDPLATFORM_API int WaitCursorDepth();
class WaitCursorScope {
 public:
  WaitCursorScope() { BeginWaitCursor(); }
  ~WaitCursorScope() { EndWaitCursor(); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

// Lets pending window messages be processed during long work. Without a
// hook Yield does nothing.
using YieldHook = std::function<void()>;
KDPLATFORM_API void SetYieldHook(YieldHook hook);
KDPLATFORM_API void Yield();

}  // namespace platform
