// AboutDialog: the About box, on a background of RGB (250, 250, 250).
#pragma once

#include <QColor>
#include <QDialog>

namespace vantrel {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    static constexpr QColor kBackground{250, 250, 250};
};

}  // namespace vantrel
