#pragma once

#include <QDialog>

// The base of every window of the program except the main window and the splash window. It gives
// all windows the same look and behaviour: reading direction, window colour, captions of labels,
// check boxes and buttons from the catalogue by component name, and the information suffix of the
// caption. A window is shown modal (exec) or modeless (show) by whoever opens it.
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

protected:
    // The login, main-machine and connection windows keep their caption as it is.
    virtual bool wantsInfoSuffix() const { return true; }

    void showEvent(QShowEvent *event) override;

    // Runs once, before the window is first shown: translation of captions and the caption suffix.
    virtual void prepareForShow();

private:
    bool m_prepared = false;
};
