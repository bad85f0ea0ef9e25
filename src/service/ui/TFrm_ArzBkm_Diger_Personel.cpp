/*
 * Keeps the working times of further staff on one record, which is identified by m_kind and
 * m_recordId together. The grid shows the entries, and a panel laid over it in the same window
 * takes the input for both adding and editing. m_editStaffId links the two: add() sets it to 0,
 * edit() sets it to the staff member of the chosen row, and save() passes it on with the newly
 * selected one. Saving and removing go straight to the database and then reload the grid, so
 * closing the window has nothing left to write.
 */
#include "service/ui/TFrm_ArzBkm_Diger_Personel.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/DropDowns.h"
#include "service/ExtraStaff.h"
#include "service/ServiceRecords.h"

TFrm_ArzBkm_Diger_Personel::TFrm_ArzBkm_Diger_Personel(int kind, int recordId, const QDateTime &defaultEnd,
                                                       const QDateTime &defaultStart, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_kind(kind)
    , m_recordId(recordId)
    , m_defaultEnd(defaultEnd)
    , m_defaultStart(defaultStart)
{
    setObjectName(QStringLiteral("Frm_ArzBkm_Diger_Personel"));
    setRightsScreen(ServiceRecords::FaultScreen);
    setWindowTitle(QStringLiteral("Diger Personel İşlem Süreleri"));

    grdList = new DataGrid;
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({Form::column(QStringLiteral("AdiSoyadi"), QStringLiteral("Personel"), 220),
                         Form::column(QStringLiteral("BasTarih"), QStringLiteral("Başlangıç"), 140),
                         Form::column(QStringLiteral("BitTarih"), QStringLiteral("Bitiş"), 140)});
    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnEkle, btnSil}, {btnKapat}));
    resize(640, 400);

    pnlEdit = new OverlayPanel(QStringLiteral("Personel İşlem Süresi"), this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    auto *g = new QGridLayout;
    g->setColumnStretch(1, 1);
    cmbPersonel = Form::addRow(g, QStringLiteral("Personel"), new LookupCombo, QStringLiteral("cmbPersonel"));
    dtpBaslangic = Form::addRow(g, QStringLiteral("Başlangıç"), new DateTimeEdit, QStringLiteral("dtpBaslangic"));
    dtpBitis = Form::addRow(g, QStringLiteral("Bitiş"), new DateTimeEdit, QStringLiteral("dtpBitis"));
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));
    pnlEdit->content()->addLayout(g);
    pnlEdit->content()->addLayout(Form::buttonRow({}, {btnKaydet, btnVazgec}));
    pnlEdit->setMinimumWidth(420);
    // Stays hidden until add() or edit() has filled its fields.
    pnlEdit->hide();

    const Action::Needs write{ServiceRecords::FaultScreen, Rights::Write};
    Action::connect(btnEkle, &QPushButton::clicked, this, write, [this] { add(); });
    // Activating a row opens it for editing and needs the same write right as adding and saving;
    // removing asks for the delete right instead.
    connect(grdList, &DataGrid::rowActivated, this, [this] { Action::run({ServiceRecords::FaultScreen, Rights::Write}, [this] { edit(); }); });
    Action::connect(btnSil, &QPushButton::clicked, this, {ServiceRecords::FaultScreen, Rights::Delete}, [this] { remove(); });
    Action::connect(btnKaydet, &QPushButton::clicked, this, write, [this] { save(); });
    connect(btnVazgec, &QPushButton::clicked, pnlEdit, &OverlayPanel::hidePanel);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    Action::run([this] {
        // Fault duty for faults, maintenance duty for the other kinds.
        DropDowns::fillStaff(cmbPersonel, m_kind == ServiceRecords::FaultStaff ? Lookups::Fault : Lookups::Maintenance, true);
        reload();
    });
}

bool TFrm_ArzBkm_Diger_Personel::open(QWidget *parent, int kind, int recordId, const QDateTime &defaultEnd,
                                      const QDateTime &defaultStart)
{
    TFrm_ArzBkm_Diger_Personel w(kind, recordId, defaultEnd, defaultStart, parent);
    w.exec();
    return w.saved();
}

// Escape steps back one level: with the panel open it drops only the input, and the next press
// closes the window.
void TFrm_ArzBkm_Diger_Personel::escapePressed()
{
    if (pnlEdit->isVisible())
        pnlEdit->hidePanel();
    else
        reject();
}

void TFrm_ArzBkm_Diger_Personel::reload(int staffId)
{
    grdList->setSource(ExtraStaff::listSource(m_kind, m_recordId));
    grdList->reload();
    // After a save this puts the selection back on the entry just written. remove() passes no id,
    // as its row is gone.
    if (staffId > 0)
        grdList->selectWhere(ExtraStaff::KeyField, staffId);
}

void TFrm_ArzBkm_Diger_Personel::add()
{
    // The panel is reused, so every field is reset here; otherwise the values of the last entry
    // would still show. The times start from the defaults given to the constructor.
    m_editStaffId = 0;
    cmbPersonel->selectId(0);
    dtpBaslangic->setValue(m_defaultStart);
    dtpBitis->setValue(m_defaultEnd);
    pnlEdit->showOver({grdList, btnEkle, btnSil, btnKapat});
    cmbPersonel->setFocus();
}

void TFrm_ArzBkm_Diger_Personel::edit()
{
    // A missing or non-numeric value converts to 0, so activation without a usable row ends here.
    const int staffId = grdList->currentValue(ExtraStaff::KeyField).toInt();
    if (staffId <= 0)
        return;
    m_editStaffId = staffId;
    // The combo is first filled by duty, so someone already on the record may be absent from it,
    // for instance after a change of duty. The list is then refilled for any duty before the
    // selection, which would otherwise not find the id.
    if (cmbPersonel->findData(staffId) < 0)
        DropDowns::fillStaff(cmbPersonel, Lookups::AnyDuty, false);
    cmbPersonel->selectId(staffId);
    dtpBaslangic->setValue(grdList->currentValue(QStringLiteral("BasTarih")).toDateTime());
    dtpBitis->setValue(grdList->currentValue(QStringLiteral("BitTarih")).toDateTime());
    pnlEdit->showOver({grdList, btnEkle, btnSil, btnKapat});
    cmbPersonel->setFocus();
}

void TFrm_ArzBkm_Diger_Personel::save()
{
    const int staffId = cmbPersonel->selectedId();
    // An empty answer means the entry is allowed; otherwise the text is shown and the panel stays
    // open. Both ids go in, so keeping staff member 7 (7, 7) can be told from changing 7 to 9 (9,
    // 7) and from a new entry (9, 0).
    const QString why = ExtraStaff::refusal(*TDataModul::instance(), m_kind, m_recordId, staffId, m_editStaffId);
    if (!why.isEmpty()) {
        Dialogs::error(why);
        cmbPersonel->setFocus();
        return;
    }
    // Here the edited id comes before the new one, the reverse of refusal(). Both are int, so the
    // compiler would not notice a swap.
    ExtraStaff::save(*TDataModul::instance(), m_kind, m_recordId, m_editStaffId, staffId, dtpBaslangic->value(),
                     dtpBitis->value());
    // Reached only when the write did not throw; after an exception the panel keeps its input and
    // the flag is unchanged.
    m_saved = true;
    pnlEdit->hidePanel();
    reload(staffId);
}

void TFrm_ArzBkm_Diger_Personel::remove()
{
    const int staffId = grdList->currentValue(ExtraStaff::KeyField).toInt();
    if (staffId <= 0)
        return;
    // The catalogue's wording has priority, and the built-in question stands in when the catalogue
    // gives an empty text.
    QString question = catText(QStringLiteral("OnaySil"));
    if (question.isEmpty())
        question = Dialogs::DeleteQuestion;
    if (!Dialogs::ask(question))
        return;
    // The staff id is enough to name the entry within this kind and record. It was read before the
    // question was asked, so the answer applies to the row that was current then.
    ExtraStaff::remove(*TDataModul::instance(), m_kind, m_recordId, staffId);
    reload();
}
