// Exchange of one dialog member with its edit box: shown with the box's
// format, taken with the box's rules; a text without a number shows the
// box's message, gives the box the focus with its text selected, and leaves
// the member as it was.
#pragma once

#include <cstdint>

class QLineEdit;
class QWidget;

namespace vantrel {

void ShowInt(QLineEdit& box, std::int32_t value);
void ShowReal(QLineEdit& box, float value);
bool TakeInt(QLineEdit& box, std::int32_t& member);
bool TakeReal(QLineEdit& box, float& member);

// The message box of a failed take, captioned with the application's name.
void ShowParseMessage(QWidget* parent, const char* message);

inline constexpr const char* kEnterIntegerMessage = "Please enter an integer.";
inline constexpr const char* kEnterNumberMessage = "Please enter a number.";

}  // namespace vantrel
