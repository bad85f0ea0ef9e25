/*
 * Adds or changes one checklist definition, which is a group, a criterion or a nonconformity
 * reason depending on the level. The constructor builds the panels of all levels but shows the
 * matching one, then loadItem() fills it and save() checks it, writes it and closes the window. An
 * id of 0 stands for a new item, and m_id takes over the id returned by the write. The name of an
 * existing item is read-only, while its other fields can be changed.
 */
#include "service/ui/TFrm_BakimKriterTanimEkle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/Require.h"
#include "masterdata/Lookups.h"
#include "service/Checklist.h"

using namespace ChecklistDefinitions;

// parentId is the group of a new criterion or the criterion of a new reason. For an existing item
// loadItem() replaces it with the stored parent.
TFrm_BakimKriterTanimEkle::TFrm_BakimKriterTanimEkle(Level level, int id, int parentId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_level(level)
    , m_id(id)
    , m_parentId(parentId)
{
    setObjectName(QStringLiteral("Frm_BakimKriterTanimEkle"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Bakim Kriter Ekleme"));

    auto *root = new QVBoxLayout(this);
    buildGroupPanel();
    buildCriterionPanel();
    buildReasonPanel();
    root->addWidget(pnlGrup);
    root->addWidget(pnlKriter, 1);
    root->addWidget(pnlSebep);
    // Exactly the panel of the level is shown; the widgets of the others exist all the same, so
    // their pointers are valid.
    pnlGrup->setVisible(level == GroupLevel);
    pnlKriter->setVisible(level == CriterionLevel);
    pnlSebep->setVisible(level == ReasonLevel);

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnVazgec}));
    resize(level == CriterionLevel ? QSize(640, 560) : QSize(460, 160));

    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    connect(btnVazgec, &QPushButton::clicked, this, &QDialog::reject);

    // Has to run before watchChanges(), because the pages of the standards and their input fields
    // are created in here and not in the build methods.
    Action::run([this] { loadItem(); });
    watchChanges(this, btnKaydet);
    markClean();
}

void TFrm_BakimKriterTanimEkle::buildGroupPanel()
{
    pnlGrup = new QWidget(this);
    pnlGrup->setObjectName(QStringLiteral("pnlGrup"));
    auto *grid = new QGridLayout(pnlGrup);
    txtGrupAdi = Form::lineEdit(grid, QStringLiteral("Grup Adı"), QStringLiteral("txtGrupAdi"));
    chkKatKontrol = new QCheckBox(QStringLiteral("Kat Kontrolü"));
    chkKatKontrol->setObjectName(QStringLiteral("chkKatKontrol"));
    // rowCount() is the first free row, so the box lands below the name.
    grid->addWidget(chkKatKontrol, grid->rowCount(), 1);
}

// The list of elevator types and the tabs of the standards remain empty here; loadItem() fills
// them from the code tables.
void TFrm_BakimKriterTanimEkle::buildCriterionPanel()
{
    pnlKriter = new QWidget(this);
    pnlKriter->setObjectName(QStringLiteral("pnlKriter"));
    auto *box = new QVBoxLayout(pnlKriter);
    box->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    txtKriterAdi = Form::lineEdit(grid, QStringLiteral("Kriter Adı"), QStringLiteral("txtKriterAdi"));
    // 0 can be typed so that the refusal says why, instead of the box quietly turning it into 1
    spnPeriyot = Form::addRow(grid, QStringLiteral("Periyot"), new QSpinBox, QStringLiteral("spnPeriyot"));
    spnPeriyot->setRange(0, 120);
    // A new criterion starts with 1 month, because the box would otherwise begin at its minimum 0,
    // which save() refuses.
    spnPeriyot->setValue(1);
    spnPeriyot->setSuffix(QStringLiteral(" Ay"));
    cmbBakimGrubu = Form::addRow(grid, QStringLiteral("Bakım Grubu"), new QComboBox, QStringLiteral("cmbBakimGrubu"));
    // The blank entry means no maintenance group and is stored as an empty string.
    cmbBakimGrubu->addItem(QString());
    // The first letter is the stored key: save() cuts it off with left(1) and loadItem() finds the
    // entry by it. A new entry therefore needs a first letter of its own.
    cmbBakimGrubu->addItem(QStringLiteral("K : KUYU DİBİ"));
    cmbBakimGrubu->addItem(QStringLiteral("M : MAKİNA DAİRESİ"));
    cmbBakimGrubu->addItem(QStringLiteral("Ü : KABİN VE DURAK KAPILARI"));
    cmbGuvenlikSinifi = Form::addRow(grid, QStringLiteral("Güvenlik Sınıfı"), new QComboBox, QStringLiteral("cmbGuvenlikSinifi"));
    // Index and class number are equal, which loadItem() relies on when it selects by index, while
    // save() reads the number from the item data.
    for (int c = 0; c <= 3; ++c)
        cmbGuvenlikSinifi->addItem(Checklist::safetyClassName(c), c);
    box->addLayout(grid);

    auto *lower = new QHBoxLayout;
    auto *types = new QVBoxLayout;
    lstAsansorTipleri = new QListWidget;
    lstAsansorTipleri->setObjectName(QStringLiteral("lstAsansorTipleri"));
    types->addWidget(Form::caption(QStringLiteral("Asansör Tipleri"), lstAsansorTipleri, QStringLiteral("lblAsansorTipleri")));
    types->addWidget(lstAsansorTipleri, 1);
    lower->addLayout(types, 1);
    tabStandartlar = new QTabWidget;
    tabStandartlar->setObjectName(QStringLiteral("tabStandartlar"));
    lower->addWidget(tabStandartlar, 2);
    box->addLayout(lower, 1);
}

void TFrm_BakimKriterTanimEkle::buildReasonPanel()
{
    pnlSebep = new QWidget(this);
    pnlSebep->setObjectName(QStringLiteral("pnlSebep"));
    auto *grid = new QGridLayout(pnlSebep);
    txtSebep = Form::lineEdit(grid, QStringLiteral("Uygunsuzluk Sebebi"), QStringLiteral("txtSebep"));
    txtRiskFaktoru = Form::lineEdit(grid, QStringLiteral("Risk Faktörü"), QStringLiteral("txtRiskFaktoru"));
}

// The pages use the same object names, so the search is limited to one page. A page number out of
// range gives nullptr.
QLineEdit *TFrm_BakimKriterTanimEkle::standardClause(int page) const
{
    QWidget *w = tabStandartlar->widget(page);
    return w ? w->findChild<QLineEdit *>(QStringLiteral("txtStdNo")) : nullptr;
}

QPlainTextEdit *TFrm_BakimKriterTanimEkle::standardText(int page) const
{
    QWidget *w = tabStandartlar->widget(page);
    return w ? w->findChild<QPlainTextEdit *>(QStringLiteral("txtStdAciklama")) : nullptr;
}

// Returns false and changes nothing when no item carries the id, for instance before loadItem()
// has filled the list.
bool TFrm_BakimKriterTanimEkle::tickType(int typeId, bool ticked)
{
    for (int i = 0; i < lstAsansorTipleri->count(); ++i) {
        QListWidgetItem *item = lstAsansorTipleri->item(i);
        if (item->data(Qt::UserRole).toInt() == typeId) {
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    }
    return false;
}

void TFrm_BakimKriterTanimEkle::loadItem()
{
    TDataModul &dm = *TDataModul::instance();
    switch (m_level) {
    case GroupLevel: {
        // With id 0 no read takes place and the fields keep their initial state; a read that finds
        // nothing has the same effect.
        const auto g = m_id ? loadGroup(dm, m_id) : std::nullopt;
        if (g) {
            txtGrupAdi->setText(g->name);
            chkKatKontrol->setChecked(g->floorCheck);
        }
        // There is at most one floor-check group.
        if (otherFloorCheckGroup(dm, m_id)) {
            // Comes after the stored value was set, so it overrides it. save() also treats the
            // hidden box as not ticked.
            chkKatKontrol->setChecked(false);
            chkKatKontrol->hide();
        }
        txtGrupAdi->setReadOnly(m_id != 0);
        break;
    }
    case CriterionLevel: {
        // The lists and tabs must be filled before the criterion is read, since its types and
        // standards are applied to the items created here. Entries with id 0 are passed over.
        for (const auto &[text, id] : Lookups::codes(dm, ElevatorTypeCodes)) {
            if (id == 0)
                continue;
            auto *item = new QListWidgetItem(text, lstAsansorTipleri);
            item->setData(Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        for (const auto &[text, id] : Lookups::codes(dm, StandardCodes)) {
            if (id == 0)
                continue;
            auto *page = new QWidget;
            auto *grid = new QGridLayout(page);
            Form::lineEdit(grid, QStringLiteral("Standart Madde No"), QStringLiteral("txtStdNo"));
            auto *memo = Form::addRow(grid, QStringLiteral("Standart Açıklama"), new QPlainTextEdit, QStringLiteral("txtStdAciklama"));
            Form::captionAtTop(grid, memo);
            // The tab's text doubles as the key of the standard: it is what save() stores and what
            // is compared when loading.
            tabStandartlar->addTab(page, text);
        }
        const auto c = m_id ? loadCriterion(dm, m_id) : std::nullopt;
        if (c) {
            // The stored group takes precedence over the one passed to the constructor, so saving
            // keeps the criterion in its group.
            m_parentId = c->groupId;
            txtKriterAdi->setText(c->name);
            spnPeriyot->setValue(c->period);
            // Starts at 1 to pass over the blank entry. The isEmpty() test is needed because every
            // text starts with an empty string, which would end up selecting the last entry. A
            // stored "M" selects index 2.
            for (int i = 1; i < cmbBakimGrubu->count(); ++i)
                if (!c->maintenanceGroup.isEmpty() && cmbBakimGrubu->itemText(i).startsWith(c->maintenanceGroup))
                    cmbBakimGrubu->setCurrentIndex(i);
            // Limits the stored class to the four entries: 7 becomes 3 and -1 becomes 0.
            cmbGuvenlikSinifi->setCurrentIndex(qBound(0, c->safetyClass, 3));
            for (int type : c->elevatorTypes)
                tickType(type);
            for (const Standard &s : c->standards) {
                for (int p = 0; p < tabStandartlar->count(); ++p) {
                    if (tabStandartlar->tabText(p) == s.standard) {
                        // Both fields can be used without a null check, because every page was
                        // created above with them.
                        standardClause(p)->setText(s.clause);
                        standardText(p)->setPlainText(s.description);
                    }
                }
            }
        }
        txtKriterAdi->setReadOnly(m_id != 0);
        break;
    }
    case ReasonLevel: {
        const auto r = m_id ? loadReason(dm, m_id) : std::nullopt;
        if (r) {
            // As with a criterion, the stored parent replaces the one given to the constructor.
            m_parentId = r->criterionId;
            txtSebep->setText(r->name);
            txtRiskFaktoru->setText(r->risk);
        }
        txtSebep->setReadOnly(m_id != 0);
        break;
    }
    }
    markClean();
}

void TFrm_BakimKriterTanimEkle::save()
{
    TDataModul &dm = *TDataModul::instance();
    switch (m_level) {
    case GroupLevel: {
        Require::text(this, txtGrupAdi, QStringLiteral("Grup Adı Giriniz!"));
        // isHidden() reports an explicit hide() as done in loadItem(), so a box that was taken
        // away is saved as false. The returned id replaces m_id, which was 0 for a new group.
        m_id = saveGroup(dm, {m_id, txtGrupAdi->text(), !chkKatKontrol->isHidden() && chkKatKontrol->isChecked()});
        break;
    }
    case CriterionLevel: {
        Require::text(this, txtKriterAdi, QStringLiteral("Kriter Adı Giriniz!"));
        if (spnPeriyot->value() < 1) {
            Dialogs::warning(periodText());
            spnPeriyot->setFocus();
            // Leaves before anything is written; the window stays open with the focus on the
            // period.
            return;
        }
        Criterion c;
        c.id = m_id;
        c.groupId = m_parentId;
        c.name = txtKriterAdi->text();
        c.period = spnPeriyot->value();
        // "K : KUYU DİBİ" becomes "K", and the blank entry becomes an empty string.
        c.maintenanceGroup = cmbBakimGrubu->currentText().left(1);
        c.safetyClass = cmbGuvenlikSinifi->currentData().toInt();
        // Collects the ids of the ticked types; with no tick the criterion is saved with an empty
        // list.
        for (int i = 0; i < lstAsansorTipleri->count(); ++i)
            if (lstAsansorTipleri->item(i)->checkState() == Qt::Checked)
                c.elevatorTypes << lstAsansorTipleri->item(i)->data(Qt::UserRole).toInt();
        // one row per standard, empty clauses included
        for (int p = 0; p < tabStandartlar->count(); ++p)
            c.standards.append({tabStandartlar->tabText(p), standardClause(p)->text(), standardText(p)->toPlainText()});
        m_id = saveCriterion(dm, c);
        break;
    }
    case ReasonLevel: {
        Require::text(this, txtSebep, QStringLiteral("Uygunsuzluk Adı Giriniz!"));
        // m_parentId links the reason to its criterion, either the one passed in or the one read
        // by loadItem().
        m_id = saveReason(dm, {m_id, m_parentId, txtSebep->text(), txtRiskFaktoru->text()});
        break;
    }
    }
    // Reached after a write; the refused period has already returned above.
    markClean();
    accept();
}
