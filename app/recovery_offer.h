// Saves that wrote a file in place and were killed halfway leave its old
// contents in a recovery copy in the user's data folder. These offer the old
// file back: at start-up, and before a file is read or written.
#pragma once

#include <string>

#include "model/user_data_folder.h"

class QWidget;

namespace vantrel {

// If a save of `path` did not finish, asks whether to put the old file back,
// keep the file as it is, or do neither now. True when the file may be read
// or written now; false when the user put the question off or the old file
// could not be put back (said).
bool SettleInterruptedSave(QWidget* parent, const std::string& path);

// Asks about every save that did not finish, one after another.
void OfferInterruptedSaves(QWidget* parent);

}  // namespace vantrel
