#pragma once
// A text box's character limit that binds typing only: what the user types or pastes may not
// make the text longer than the limit, but a longer text put in by the program is shown whole
// (and may still be shortened by the user).

class QLineEdit;

namespace rt {

void limitTyping(QLineEdit& box, int maxLength);

}  // namespace rt
