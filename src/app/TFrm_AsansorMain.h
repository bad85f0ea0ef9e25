#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;
class QAction;
class TDataModul;

// The main window: the main menu as a tool bar, the progress panel of the start-of-work steps and
// the status bar. 500 ms after it is created its one-shot timer starts the login.
class TFrm_AsansorMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFrm_AsansorMain(QWidget *parent = nullptr);
    ~TFrm_AsansorMain() override;

    static TFrm_AsansorMain *instance();

    // Shows the progress panel with the catalogue text of the step (1-6); -1 hides it.
    void progress(int step);
    // Fills the six panels of the status bar from the session.
    void fillStatusBar();

    QToolBar *AsansorMenu = nullptr;
    QWidget *pnlProgress = nullptr;
    QLabel *lblProgress = nullptr;
    QProgressBar *progressBar1 = nullptr;
    QTimer *TimerGiris = nullptr;
    QList<QLabel *> statusPanels;

    // Closing asks first; tests and a forced shutdown can skip the question.
    void setConfirmExit(bool confirm) { m_confirmExit = confirm; }

    // Shows the login window; after a successful login runs the start-of-work steps. At start a
    // cancelled login ends the program (exit code 0); when switching company it keeps the login.
    // Returns whether a login took place.
    bool runLogin(bool switchMode);
    // The steps after a successful login, behind the progress panel.
    void startOfWork(bool switchMode);

    // The menu item with the component name (nullptr when there is none).
    QAction *menuItem(const QString &name) const { return m_items.value(name); }
    // "Uzaktan Destek": starts the remote-support tool, or offers to get it.
    void remoteSupport();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenu();
    QMenu *addTopMenu(const QString &caption, const QString &name, bool hidden, QChar glyph, unsigned color);
    void openMenuWindow(const QString &name);
    void specialAction(const QString &name);
    void onTimerGiris();
    void developerStart();
    void centreProgress();
    // Step 4: the company database's version against the program's, with the warnings it needs.
    void checkDatabaseVersion(TDataModul &dm);

    bool m_confirmExit = true;
    QHash<QString, QAction *> m_items;
};
