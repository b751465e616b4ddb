/*
 * Moves a number between a dialog member and its line edit, leaving the conversion to
 * dialog_numbers. A take parses first and assigns only on success; a failed one goes through
 * RefuseBox, whichever number type was asked for.
 */
#include "ui/box_exchange.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "ui/dialog_numbers.h"

namespace vantrel {
namespace {

void RefuseBox(QLineEdit& box, const char* message) {
    ShowParseMessage(box.window(), message);
    // The message box has its own event loop and returns once dismissed, so the focus set here is
    // not lost to it.
    box.setFocus(Qt::OtherFocusReason);
    box.selectAll();
}

}  // namespace

void ShowInt(QLineEdit& box, std::int32_t value) { box.setText(QString::fromStdString(FormatInt(value))); }

void ShowReal(QLineEdit& box, float value) { box.setText(QString::fromStdString(FormatReal(value))); }

bool TakeInt(QLineEdit& box, std::int32_t& member) {
    const auto value = TakeIntBox(box.text().toStdString());
    if (!value) {
        RefuseBox(box, kEnterIntegerMessage);
        return false;
    }
    member = *value;
    return true;
}

bool TakeReal(QLineEdit& box, float& member) {
    const auto value = TakeRealBox(box.text().toStdString());
    if (!value) {
        RefuseBox(box, kEnterNumberMessage);
        return false;
    }
    member = *value;
    return true;
}

void ShowParseMessage(QWidget* parent, const char* message) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), QString::fromLatin1(message),
                    QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace vantrel
