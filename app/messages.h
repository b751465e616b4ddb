// Message boxes of the shell, captioned with the application's name.
#pragma once

#include <QString>

class QWidget;

namespace vantrel {

// A warning with one OK button; returns when the user has read it.
void ShowProblem(QWidget* parent, const QString& text);

}  // namespace vantrel
