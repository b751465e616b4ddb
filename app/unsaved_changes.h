// The question before changes not yet written would go: closing the editor,
// Load and New ask it, offering Save, Discard and Cancel.
#pragma once

#include <QString>

class QWidget;

namespace vantrel {

enum class UnsavedAnswer { Save, Discard, Cancel };

// `whatSaveDoes` says where Save writes and what follows it; `name` is the
// box's object name.
UnsavedAnswer AskAboutUnsavedChanges(QWidget* parent, const QString& whatSaveDoes, const QString& name);

}  // namespace vantrel
