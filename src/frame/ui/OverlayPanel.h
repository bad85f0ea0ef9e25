#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

// An edit panel shown over its window (the window's list and buttons are disabled meanwhile):
// a title bar by which it can be dragged, and the panel's own inputs below.
class OverlayPanel : public QFrame
{
    Q_OBJECT
public:
    OverlayPanel(const QString &title, QWidget *window);

    QLabel *title() const { return m_title; }
    QVBoxLayout *content() const { return m_content; }

    // Shows the panel centred over the window and disables the given widgets until it is hidden.
    void showOver(const QList<QWidget *> &disable);
    void hidePanel();

signals:
    void hidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_title;
    QVBoxLayout *m_content;
    QList<QWidget *> m_disabled;
    QPoint m_dragFrom;
};
