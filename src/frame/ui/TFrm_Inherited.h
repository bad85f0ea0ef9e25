#pragma once

#include <QDialog>

class QTimer;

// The base of every window of the program except the main window and the splash window. It gives
// all windows the same look and behaviour without code in each of them:
//   - position and size remembered per workstation (setting/scr<name>.ini), centred the first time,
//     kept within the screen;
//   - the program's colours, the focus colour of inputs and the look of disabled inputs and buttons;
//   - captions of labels, check boxes, buttons and menu items from the catalogue by component name,
//     the reading direction, and the information suffix of the caption;
//   - money inputs (tag 99) with the settings' decimals and format, dates without a date shown empty;
//   - keys: Esc closes, Enter moves to the next input (not in a memo, a grid or on a button), F1 opens
//     the window's help page, F7 presses btnSorgula, Ctrl+Enter presses btnKaydet;
//   - typing in a filter field (tag 77) presses btnSorgula 750 ms after the first key;
//   - clearInputs() empties every input that is not tagged 999.
// Tags are the Qt property "tag" (int); component names are object names.
class TFrm_Inherited : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_Inherited(QWidget *parent = nullptr);

    // The caption suffix: nine spaces and "BilgiBaslik" with version, year, company, host and user.
    static QString infoSuffix();

    // Windows of the frame itself (login, connection and main-machine windows): they stay open when a
    // login or a change of server closes the business windows.
    virtual bool isFrameWindow() const { return false; }

    // Empties every input of the window whose tag is not 999.
    void clearInputs();

    // setting/scr<component name>.ini
    QString positionFile() const;

    QTimer *timerButtonSorgula = nullptr;

    // Handles a key for a widget of this window before the widget does; true when it was used.
    bool handleKey(QWidget *target, class QKeyEvent *event);

protected:
    // The login, main-machine and connection windows keep their caption as it is.
    virtual bool wantsInfoSuffix() const { return true; }
    // Windows where Enter must not move on (the login window) return false.
    virtual bool enterMovesFocus() const { return true; }
    // Esc: closes the window; windows with an open panel close the panel first.
    virtual void escapePressed() { reject(); }

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    // Runs once, before the window is first shown: translation, money and date inputs, the
    // caption suffix and the stored position.
    virtual void prepareForShow();

private:
    void restorePosition();
    void savePosition();
    void pressButton(const QString &name);

    bool m_prepared = false;
};
