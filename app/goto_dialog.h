// "Go to Object": asks for an object number and, if wanted, a node.
#pragma once

#include <QDialog>

class QLineEdit;

namespace vantrel {

class GoToDialog : public QDialog {
    Q_OBJECT
public:
    explicit GoToDialog(QWidget* parent = nullptr);
    QString ObjectText() const;
    QString NodeText() const;  // empty: no node

private:
    QLineEdit* object_;
    QLineEdit* node_;
};

}  // namespace vantrel
