#include "frame/ui/TFrm_Inherited.h"

#include <QAbstractButton>
#include <QLabel>

#include "frame/Catalogue.h"
#include "frame/Session.h"

TFrm_Inherited::TFrm_Inherited(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
{
    setLayoutDirection(Catalogue::instance().rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    setSizeGripEnabled(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE7, 0xEA, 0xEF));
    setPalette(pal);
    setAutoFillBackground(true);
}

QString TFrm_Inherited::infoSuffix()
{
    const Session::Login &l = Session::login();
    return QString(9, u' ')
        + catFormat(QStringLiteral("BilgiBaslik"),
                    {Session::programVersion(), l.year, l.companyCaption, Session::connection().host, l.userName});
}

void TFrm_Inherited::showEvent(QShowEvent *event)
{
    if (!m_prepared) {
        m_prepared = true;
        prepareForShow();
    }
    QDialog::showEvent(event);
}

void TFrm_Inherited::prepareForShow()
{
    // Any label, check box or button may be translated by a catalogue key named like the control.
    const auto relabel = [](QWidget *w) {
        if (w->objectName().isEmpty())
            return;
        const QString t = catText(w->objectName());
        if (t.isEmpty())
            return;
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(t);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(t);
    };
    for (QWidget *w : findChildren<QWidget *>())
        relabel(w);
    if (wantsInfoSuffix())
        setWindowTitle(windowTitle() + infoSuffix());
}
