/*
 * Builds a framed child panel with a draggable title label above an empty content layout, and
 * shows it centred over its parent. showOver() remembers the widgets it disables and hidePanel()
 * enables those same widgets again, then emits hidden(), so the two calls belong in pairs.
 * Dragging works through an event filter on the title label.
 */
#include "frame/ui/OverlayPanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

OverlayPanel::OverlayPanel(const QString &title, QWidget *window)
    : QFrame(window)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("OverlayPanel { background: #E7EAEF; border: 2px solid #1B3A6B; }"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 8);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("lblPanelBaslik"));
    m_title->setStyleSheet(QStringLiteral("background: #1B3A6B; color: white; font-weight: bold; padding: 4px;"));
    m_title->setCursor(Qt::SizeAllCursor);
    m_title->installEventFilter(this);
    root->addWidget(m_title);
    m_content = new QVBoxLayout;
    m_content->setContentsMargins(10, 6, 10, 0);
    root->addLayout(m_content);
    // An explicit hide keeps the panel from appearing together with its window.
    hide();
}

void OverlayPanel::showOver(const QList<QWidget *> &disable)
{
    m_disabled = disable;
    for (QWidget *w : m_disabled)
        w->setEnabled(false);
    // The size is settled before centring: a 300 wide panel becomes 360, and in a 1000 wide window
    // it lands at x = 320.
    adjustSize();
    const QWidget *window = parentWidget();
    resize(qMax(width(), 360), height());
    move((window->width() - width()) / 2, (window->height() - height()) / 2);
    show();
    raise();
}

void OverlayPanel::hidePanel()
{
    hide();
    for (QWidget *w : m_disabled)
        w->setEnabled(true);
    m_disabled.clear();
    emit hidden();
}

bool OverlayPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_title) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Keeps the distance from panel to mouse. Pressed at global x 500 with the panel at
            // 100 it is 400; a move to 520 puts the panel at 120.
            m_dragFrom = static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - pos();
            return true;
        }
        // A move event names no single button, so the held ones are asked.
        if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
            move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_dragFrom);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
