/*
 * Forwards the range and position of a read or write unchanged to a dialog held by reference,
 * which must outlive the adapter.
 */
#include "app/progress_adapters.h"

#include "app/progress_dialog.h"

namespace vantrel {

void ReadProgressToDialog::SetProgressRange(std::int16_t upper) { dialog_.SetRange(upper); }
void ReadProgressToDialog::SetProgressPosition(int position) { dialog_.SetPosition(position); }

void WriteProgressToDialog::SetProgressRange(std::int16_t upper) { dialog_.SetRange(upper); }
void WriteProgressToDialog::SetProgressPosition(int position) { dialog_.SetPosition(position); }

}  // namespace vantrel
