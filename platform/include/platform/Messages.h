#pragma once
// Message boxes, the wait cursor and the yield hook: system services the
// engine, the text library and the program call. Each has a default that
// needs no window system and can be replaced by the program or a test.
#include <functional>
#include <string>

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
// Installs a sink; returns the previous one. An empty sink restores the default.
KDPLATFORM_API MessageSink SetMessageSink(MessageSink sink);

// Wait cursor: Begin shows it and End restores the previous cursor. Nested
// scopes are counted; the hook sees every change.
using WaitCursorHook = std::function<void(bool busy)>;
KDPLATFORM_API void SetWaitCursorHook(WaitCursorHook hook);
KDPLATFORM_API void BeginWaitCursor();
KDPLATFORM_API void EndWaitCursor();
class WaitCursorScope {
 public:
  WaitCursorScope() { BeginWaitCursor(); }
  ~WaitCursorScope() { EndWaitCursor(); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

// Lets pending window messages be processed during long work.
using YieldHook = std::function<void()>;
KDPLATFORM_API void SetYieldHook(YieldHook hook);
KDPLATFORM_API void Yield();

}  // namespace platform
