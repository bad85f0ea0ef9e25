/*
 * Paints the program's start-up picture in code and shows it in a frameless window of exactly that
 * size, as an on-top splash or as an about dialog. The window, the picture label and the place of
 * the version text all take their size from picture(), which paints once and then hands out the
 * same pixmap. The version text is filled in when the window is shown. A mouse release on the
 * picture goes through eventFilter(), which rejects the dialog and, by its delete-on-close
 * attribute, frees it.
 */
#include "app/TFrm_Tool_Splash.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

#include "frame/Session.h"

TFrm_Tool_Splash::TFrm_Tool_Splash(QWidget *parent, bool about)
    : QDialog(parent, (about ? Qt::Dialog : Qt::SplashScreen) | Qt::FramelessWindowHint
                          | (about ? Qt::WindowFlags() : Qt::WindowStaysOnTopHint))
{
    setObjectName(QStringLiteral("Frm_Tool_Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setPixmap(picture());
    // A plain QLabel has no clicked signal, so the dialog watches the label's mouse events itself.
    imgSplash->installEventFilter(this);
    imgSplash->setCursor(Qt::PointingHandCursor);
    lblVersiyon = new QLabel(imgSplash);
    lblVersiyon->setObjectName(QStringLiteral("lblVersiyon"));
    lblVersiyon->setStyleSheet(QStringLiteral("color: white; font-size: 10pt; background: transparent;"));
    // With the 320 pixel high picture the text starts at y = 280 and ends at 304, in line with the
    // title's left edge at 24.
    lblVersiyon->setGeometry(24, picture().height() - 40, 300, 24);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(imgSplash);
    setFixedSize(picture().size());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QPixmap TFrm_Tool_Splash::picture()
{
    // The pixmap stays null until the first call, because a QPixmap can only be made once the GUI
    // application exists.
    static QPixmap pm;
    if (!pm.isNull())
        return pm;
    pm = QPixmap(560, 320);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, pm.height());
    bg.setColorAt(0, QColor(0x1B, 0x3A, 0x6B));
    bg.setColorAt(1, QColor(0x0B, 0x1C, 0x38));
    p.fillRect(pm.rect(), bg);

    // A lift car in its shaft.
    const QRectF shaft(410, 40, 110, 240);
    p.setPen(QPen(QColor(0x9F, 0xB7, 0xD9), 3));
    p.drawRect(shaft);
    p.setPen(QPen(QColor(0x9F, 0xB7, 0xD9), 2));
    // The rope hangs at x = 465, the middle of both the shaft (410 + 55) and the car (425 + 40),
    // and ends at the car's top.
    p.drawLine(QPointF(465, 40), QPointF(465, 110));
    QRectF car(425, 110, 80, 100);
    p.setBrush(QColor(0xF2, 0xA9, 0x00));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(car, 6, 6);
    p.setBrush(QColor(0x1B, 0x3A, 0x6B));
    p.drawRect(QRectF(437, 124, 26, 74));
    p.drawRect(QRectF(467, 124, 26, 74));
    p.setBrush(QColor(0xF2, 0xA9, 0x00));
    QPainterPath up;
    up.moveTo(535, 120); up.lineTo(545, 105); up.lineTo(555, 120); up.closeSubpath();
    p.drawPath(up);

    p.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"), 34, QFont::Bold);
    p.setFont(title);
    p.drawText(QRectF(24, 70, 380, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VİN-KORAL"));
    QFont sub(QStringLiteral("DejaVu Sans"), 13);
    p.setFont(sub);
    p.setPen(QColor(0xD6, 0xE2, 0xF3));
    p.drawText(QRectF(24, 135, 380, 60), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Asansör Arıza ve Bakım Takip Programı"));
    p.setPen(QPen(QColor(0xF2, 0xA9, 0x00), 3));
    p.drawLine(QPointF(24, 205), QPointF(200, 205));
    return pm;
}

void TFrm_Tool_Splash::showEvent(QShowEvent *event)
{
    lblVersiyon->setText(QStringLiteral("Versiyon : ") + Session::programVersion());
    QDialog::showEvent(event);
}

void TFrm_Tool_Splash::makeOrdinary()
{
    // Changing a window flag hides a visible window, so the state is read first and the window
    // shown again; one that was hidden stays hidden.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (visible)
        show();
}

bool TFrm_Tool_Splash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgSplash && event->type() == QEvent::MouseButtonRelease) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
