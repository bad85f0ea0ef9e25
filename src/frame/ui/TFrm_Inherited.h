#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include "frame/ui/InputSnapshot.h"

class QAbstractButton;
class QTimer;

// The base of every window of the program except the main window and the splash window. It gives
// all windows the same look and behaviour without code in each of them:
//   - position and size remembered per workstation (setting/scr<name>.ini), centred the first time,
//     kept within the screen's free area;
//   - the program's colours, the focus colour of inputs and the look of disabled inputs and buttons;
//   - captions of labels, check boxes, buttons and menu items from the catalogue by component name,
//     the reading direction, and the information suffix of the caption;
//   - money inputs (tag 99) with the settings' decimals and format, dates without a date shown empty;
//   - keys: Esc closes, Enter moves to the next input (not in a memo, a grid or on a button), F1 opens
//     the window's help page, F7 presses btnSorgula, Ctrl+Enter presses btnKaydet;
//   - typing in a filter field (tag 77) presses btnSorgula 750 ms after the first key;
//   - clearInputs() empties every input that is not tagged 999;
//   - an edit window with unsaved changes asks before it closes (watchChanges()).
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

    // The screen number whose rights guard this window (0: none, the frame's own windows). The
    // grids' "Excel'e Aktar" takes the data out of the program like a print: it needs the report
    // right of this screen.
    int rightsScreen() const { return m_screen; }
    void setRightsScreen(int number) { m_screen = number; }

    // Empties every input of the window whose tag is not 999.
    void clearInputs();

    // setting/scr<component name>.ini
    QString positionFile() const;

    // Whether the user changed a watched input since the record was loaded or saved.
    virtual bool hasUnsavedChanges() const;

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
    // Asked last before the window closes (after the unsaved-changes question, also when a save
    // closes it): false keeps the window open. Windows with a question of their own on closing
    // override it.
    virtual bool mayClose(int result)
    {
        Q_UNUSED(result);
        return true;
    }

    // Runs once, before the window is first shown: translation, money and date inputs, the
    // caption suffix and the stored position.
    virtual void prepareForShow();

    // Closing the window while the inputs under `scope` differ from when markClean() was last called
    // asks "Evet / Hayır / İptal": Evet presses `save` and closes only when the save went through
    // (the window closed itself, or the inputs count as saved again), Hayır closes without saving,
    // İptal keeps the window open. A scope other than the window counts only while it is shown
    // (an edit panel, a wizard's page), a tab's page while its tab widget is. Windows with several
    // editors watch each with its own save button.
    void watchChanges(QWidget *scope, QAbstractButton *save);
    // The watched inputs as they are now count as saved: call it after loading or saving a record.
    void markClean();

private:
    struct Watch
    {
        QPointer<QWidget> scope;
        QPointer<QAbstractButton> save;
        InputSnapshot snapshot;
        bool counts(const QWidget *window) const;
    };

    void restorePosition();
    void savePosition();
    void pressButton(const QString &name);
    // The close question; true when the window may close.
    bool confirmClose();

    bool m_prepared = false;
    int m_screen = 0;
    bool m_asking = false;
    QList<Watch> m_watches;
};
