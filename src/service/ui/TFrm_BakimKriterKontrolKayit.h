#pragma once

#include <QStringList>

#include "frame/ui/TFrm_Inherited.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

// "Bakım Kriterleri Girişi": the result of one checklist item (a criterion, or a criterion at one
// stop) with the reasons of a nonconformity. Ticking a reason makes the item "Uygun Değil";
// "Diğer" takes a free text. Closes accepted when the entry may be taken over.
class TFrm_BakimKriterKontrolKayit : public TFrm_Inherited
{
    Q_OBJECT
public:
    // reasonIds: the chosen reasons' ids joined with ";"; other: the free text of "Diğer".
    TFrm_BakimKriterKontrolKayit(int criterionId, const QString &criterionName, int stop, int result, const QString &reasonIds,
                                 const QString &other, QWidget *parent = nullptr);

    // What was entered (after an accepted close).
    int chosenResult() const;
    QString reasonIds() const;     // joined with ";"
    QStringList reasonNames() const;
    QString otherText() const;     // empty unless "Diğer" is ticked

    QLabel *lblKriter = nullptr;
    QComboBox *cmbSonuc = nullptr;       // "Uygun ", "Uygun Değil", "Uygulama Yok" = 0, 1, 2
    QListWidget *lstSebepler = nullptr;  // the reasons, "Diğer" last (id -1)
    QPlainTextEdit *txtDiger = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;

    // The reason item with the name (nullptr when there is none).
    QListWidgetItem *reasonItem(const QString &name) const;

    void save();

private:
    void reasonTicked(QListWidgetItem *item);
    void resultChosen();
    void showOther();
    bool anyTicked() const;

    bool m_setting = false;
};
