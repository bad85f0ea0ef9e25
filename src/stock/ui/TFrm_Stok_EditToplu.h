#pragma once

#include <QList>
#include <QStringList>

#include <array>
#include <functional>

#include "frame/ui/TFrm_Inherited.h"
#include "stock/StockStore.h"

class LookupCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Stok Toplu Düzenleme": one change over the selected stock cards. Each value has its own box,
// which ticks itself when the value is given; only ticked values are written. A price is set,
// raised or lowered by an amount or a percentage.
class TFrm_Stok_EditToplu : public TFrm_Inherited
{
    Q_OBJECT
public:
    explicit TFrm_Stok_EditToplu(QList<int> ids, QWidget *parent = nullptr);

    const QList<int> &ids() const { return m_ids; }

    // One price: its value, its operation and the operation's description below.
    struct PriceInputs
    {
        QCheckBox *tick = nullptr;
        QLineEdit *value = nullptr;
        QComboBox *operation = nullptr; // in the order of StockStore::PriceOp
        QLabel *description = nullptr;
    };

    QLabel *lblSecili = nullptr;
    QCheckBox *chkGrup = nullptr;
    LookupCombo *cmbGrup = nullptr;
    QCheckBox *chkBirim = nullptr;
    LookupCombo *cmbBirim = nullptr;
    QCheckBox *chkDoviz = nullptr;
    LookupCombo *cmbDoviz = nullptr;
    QCheckBox *chkKdv = nullptr;
    QLineEdit *txtKdv = nullptr;
    PriceInputs alis;
    std::array<PriceInputs, 3> satis;
    std::array<QCheckBox *, 4> chkOzelKod{};
    std::array<LookupCombo *, 4> cmbOzelKod{};
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // The ticked values as the save writes them, with their names for the question; throws
    // AbortAction (after the value's message) when a ticked value is missing.
    StockStore::BulkChange change(QStringList *names) const;

private:
    // One changeable value: its box, input, name in the question and the message when it is missing.
    // `apply` puts the value into the change and says whether there was one.
    struct Entry
    {
        QCheckBox *tick;
        QWidget *input;
        QString name; // the box's caption as built (the catalogue may show another)
        QString missing;
        std::function<bool(StockStore::BulkChange &)> apply;
    };
    void buildInputs();
    PriceInputs priceInputs(const QString &caption, const QString &name);
    QLayout *layoutInputs();
    void fillDropDowns();
    void tickWhenGiven();
    void save();

    QList<int> m_ids;
    QList<Entry> m_entries;
};
