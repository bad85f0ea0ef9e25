#pragma once

#include <QGroupBox>
#include <QList>

class QCheckBox;

// "Bakım Ayları": twelve month boxes "Ocak" … "Aralık" over a site's maintenance-month list
// ("01=1|02=0|…"), used by the site window and the bulk site update.
class MonthsBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit MonthsBox(QWidget *parent = nullptr);

    void setList(const QString &list);
    // The list in month order, one entry per month.
    QString list() const;

    QList<QCheckBox *> chkAy;
};
