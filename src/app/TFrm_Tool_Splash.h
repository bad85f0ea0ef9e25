#pragma once

#include <QDialog>

class QLabel;

// The start-up picture with the program version. A click on the picture or Esc closes it early;
// it then frees itself (whoever keeps a reference holds a QPointer).
class TFrm_Tool_Splash : public QDialog
{
    Q_OBJECT
public:
    // With about set it is shown from the menu (modal, not on top) instead of at start.
    explicit TFrm_Tool_Splash(QWidget *parent = nullptr, bool about = false);

    QLabel *imgSplash = nullptr;
    QLabel *lblVersiyon = nullptr;

    // Drops the stay-on-top flag (a dialog is about to be shown above it).
    void makeOrdinary();

    static QPixmap picture();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
