/*
 * Lets the user enter the result of one checklist item together with its reasons, and keeps the
 * two consistent. The constructor fills combo, list and free text first and connects the signals
 * afterwards; from then on reasonTicked() derives the result from the ticks, and resultChosen()
 * adjusts the ticks to the result. save() only checks the entry and accepts; nothing is stored
 * here, and the caller reads the values through the getters.
 */
#include "service/ui/TFrm_BakimKriterKontrolKayit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "service/Checklist.h"

namespace {
// Kept out of reasonIds() and reasonNames(), so it must not coincide with the id of a real reason.
constexpr int OtherId = -1; // the "Diğer" item
}

TFrm_BakimKriterKontrolKayit::TFrm_BakimKriterKontrolKayit(int criterionId, const QString &criterionName, int stop, int result,
                                                           const QString &reasonIds, const QString &other, QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_BakimKriterKontrolKayit"));
    setRightsScreen(Checklist::RecordScreen);
    setWindowTitle(QStringLiteral("Bakım Kriterleri Girişi"));

    // Stop 0 means a criterion without a stop and shows the name alone; stop 3 adds a second line
    // "3. Durak".
    lblKriter = new QLabel(stop > 0 ? QStringLiteral("%1\n%2. Durak").arg(criterionName).arg(stop) : criterionName);
    lblKriter->setObjectName(QStringLiteral("lblKriter"));
    lblKriter->setWordWrap(true);
    QFont f = lblKriter->font();
    f.setBold(true);
    lblKriter->setFont(f);

    auto *grid = new QGridLayout;
    cmbSonuc = Form::addRow(grid, QStringLiteral("Sonuç"), new QComboBox, QStringLiteral("cmbSonuc"));
    // The order matters: reasonTicked() uses the Checklist values directly as combo indexes.
    cmbSonuc->addItem(QStringLiteral("Uygun "), int(Checklist::Conforming));
    cmbSonuc->addItem(QStringLiteral("Uygun Değil"), int(Checklist::Nonconforming));
    cmbSonuc->addItem(QStringLiteral("Uygulama Yok"), int(Checklist::NotApplicable));

    lstSebepler = new QListWidget;
    lstSebepler->setObjectName(QStringLiteral("lstSebepler"));
    // Trimmed ids compared as text: "4; 7;" yields the set "4" and "7", which is matched against
    // QString::number() of each reason.
    const QSet<QString> chosen = [&] {
        QSet<QString> s;
        for (const QString &id : reasonIds.split(u';', Qt::SkipEmptyParts))
            s.insert(id.trimmed());
        return s;
    }();
    const auto addItem = [this](const QString &text, int id, bool ticked) {
        // Passing the list as parent appends the item and gives the list ownership.
        auto *item = new QListWidgetItem(text, lstSebepler);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    };
    for (const Checklist::Reason &r : Checklist::reasons(*TDataModul::instance(), criterionId))
        addItem(r.name, r.id, chosen.contains(QString::number(r.id)));
    // Must be added last, since showOther() and otherText() look for it at the end of the list. A
    // stored free text that is not blank ticks it.
    addItem(QStringLiteral("Diğer"), OtherId, !other.trimmed().isEmpty());

    txtDiger = new QPlainTextEdit(other.trimmed());
    txtDiger->setObjectName(QStringLiteral("txtDiger"));
    txtDiger->setMaximumHeight(70);

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));

    auto *root = new QVBoxLayout(this);
    root->addWidget(lblKriter);
    root->addLayout(grid);
    root->addWidget(lstSebepler, 1);
    root->addWidget(txtDiger);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnVazgec}));
    resize(520, 420);

    // findData() returns -1 for an unknown result; the first entry is then selected.
    cmbSonuc->setCurrentIndex(qMax(0, cmbSonuc->findData(result)));
    lstSebepler->setVisible(result != Checklist::NotApplicable);
    showOther();

    // Connected after the filling, because ticking items above would otherwise run reasonTicked()
    // and replace the stored result.
    connect(lstSebepler, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { reasonTicked(item); });
    connect(cmbSonuc, &QComboBox::currentIndexChanged, this, [this] { resultChosen(); });
    // Only the window that opened this one writes: taking the entry over needs no right of its own.
    Action::connect(btnKaydet, &QPushButton::clicked, this, [this] { save(); });
    connect(btnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

// Exact text match that also finds "Diğer"; with equal names the first item is returned.
QListWidgetItem *TFrm_BakimKriterKontrolKayit::reasonItem(const QString &name) const
{
    const auto found = lstSebepler->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

bool TFrm_BakimKriterKontrolKayit::anyTicked() const
{
    for (int i = 0; i < lstSebepler->count(); ++i)
        if (lstSebepler->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

void TFrm_BakimKriterKontrolKayit::showOther()
{
    const QListWidgetItem *other = lstSebepler->item(lstSebepler->count() - 1);
    // Asks isHidden() and not isVisible(), which would still be false when the constructor calls
    // this before the window is shown.
    txtDiger->setVisible(!lstSebepler->isHidden() && other && other->checkState() == Qt::Checked);
}

// Looks at the whole list and not at the changed item: with two ticks, removing one keeps the item
// nonconforming, removing the second makes it conforming.
void TFrm_BakimKriterKontrolKayit::reasonTicked(QListWidgetItem *item)
{
    Q_UNUSED(item);
    if (m_setting)
        return;
    // Without the blocker, the new index would run resultChosen(), which clears the free text when
    // the result becomes conforming.
    const QSignalBlocker block(cmbSonuc);
    cmbSonuc->setCurrentIndex(anyTicked() ? Checklist::Nonconforming : Checklist::Conforming);
    lstSebepler->setVisible(true);
    showOther();
}

void TFrm_BakimKriterKontrolKayit::resultChosen()
{
    const int r = cmbSonuc->currentData().toInt();
    if (r == Checklist::Conforming) {
        // Each untick below emits itemChanged; the flag stops reasonTicked() from switching the
        // combo back to nonconforming while other ticks are left.
        m_setting = true;
        for (int i = 0; i < lstSebepler->count(); ++i)
            lstSebepler->item(i)->setCheckState(Qt::Unchecked);
        m_setting = false;
        txtDiger->clear();
    }
    // Not applicable merely hides the list; the ticks stay and show again when nonconforming is
    // chosen.
    lstSebepler->setVisible(r != Checklist::NotApplicable);
    showOther();
}

int TFrm_BakimKriterKontrolKayit::chosenResult() const
{
    return cmbSonuc->currentData().toInt();
}

QString TFrm_BakimKriterKontrolKayit::reasonIds() const
{
    QStringList ids;
    // Joined in list order: ticked ids 4 and 9 give "4;9", and no ticks give an empty string.
    for (int i = 0; i < lstSebepler->count(); ++i) {
        const QListWidgetItem *item = lstSebepler->item(i);
        if (item->checkState() == Qt::Checked && item->data(Qt::UserRole).toInt() != OtherId)
            ids << QString::number(item->data(Qt::UserRole).toInt());
    }
    return ids.join(u';');
}

// Same order and same filter as reasonIds(), so the n-th name belongs to the n-th id.
QStringList TFrm_BakimKriterKontrolKayit::reasonNames() const
{
    QStringList names;
    for (int i = 0; i < lstSebepler->count(); ++i) {
        const QListWidgetItem *item = lstSebepler->item(i);
        if (item->checkState() == Qt::Checked && item->data(Qt::UserRole).toInt() != OtherId)
            names << item->text();
    }
    return names;
}

QString TFrm_BakimKriterKontrolKayit::otherText() const
{
    const QListWidgetItem *other = lstSebepler->item(lstSebepler->count() - 1);
    // The text box may still hold text after "Diğer" was unticked; the tick decides whether it
    // counts.
    return other && other->checkState() == Qt::Checked ? txtDiger->toPlainText().trimmed() : QString();
}

void TFrm_BakimKriterKontrolKayit::save()
{
    // "Diğer" ticked with a blank text does not count as a reason. The other two results pass
    // without one.
    if (chosenResult() == Checklist::Nonconforming && reasonIds().isEmpty() && otherText().isEmpty()) {
        Dialogs::error(QStringLiteral("Uygun Olmayan Kriter için Sebep Girmediniz"));
        return;
    }
    accept();
}
