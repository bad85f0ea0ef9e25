/*
 * Turns a maintenance-month list into twelve check boxes and back, leaving the text format to
 * SiteStore. Position is the link: index 0 in chkAy and in the flags is January, so the boxes must
 * stay in month order.
 */
#include "masterdata/ui/MonthsBox.h"

#include <QCheckBox>
#include <QGridLayout>

#include "masterdata/SiteStore.h"

MonthsBox::MonthsBox(QWidget *parent)
    : QGroupBox(QStringLiteral("Bakım Ayları"), parent)
{
    setObjectName(QStringLiteral("grpBakimAylari"));
    static const char *const names[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    for (int m = 0; m < 12; ++m) {
        auto *box = new QCheckBox(QString::fromUtf8(names[m]));
        box->setObjectName(QStringLiteral("chkAy%1").arg(m + 1, 2, 10, QLatin1Char('0')));
        box->setChecked(true);
        // Four boxes to a row: Mayıs has m = 4 and lands in row 1, column 0.
        grid->addWidget(box, m / 4, m % 4);
        chkAy << box;
    }
}

void MonthsBox::setList(const QString &list)
{
    const QList<bool> flags = SiteStore::months(list);
    // value() gives false past the end, so a shorter flag list clears the remaining months.
    for (int m = 0; m < 12; ++m)
        chkAy[m]->setChecked(flags.value(m));
}

QString MonthsBox::list() const
{
    QList<bool> flags;
    for (QCheckBox *box : chkAy)
        flags << box->isChecked();
    return SiteStore::monthList(flags);
}
