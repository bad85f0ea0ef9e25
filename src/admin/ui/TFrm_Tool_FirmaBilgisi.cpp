/*
 * Shows the firm record as two groups of text fields and writes it back as a whole. Two tables tie
 * each FirmInfo member to its column name and caption; the constructor makes one field per table
 * row and keeps it in m_fields under the column name. load() and save() walk the same tables, so
 * the fields must exist before either runs, which the constructor ensures by building them first.
 * Saving passes a required-name check and a plausibility question before the record is stored and
 * the window closes.
 */
#include "admin/ui/TFrm_Tool_FirmaBilgisi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/FirmInfo.h"
#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/IdentityNumbers.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/StatusMessage.h"
#include "frame/ui/Require.h"

namespace {
// The pointer to member lets one loop read or write a different FirmInfo string for each row. The
// column name is also the key in m_fields and the tail of the widget's object name.
struct FieldDef { QString FirmInfo::*member; const char *column; const char *caption; bool secret; };
// The order of the rows is the order in which the fields are added to the form.
const FieldDef kFirm[] = {
    {&FirmInfo::FirmaAdi, "FirmaAdi", "Firma Adı", false},
    {&FirmInfo::YetkiliAdi, "YetkiliAdi", "Yetkili Adı", false},
    {&FirmInfo::Unvani, "Unvani", "Ünvanı", false},
    {&FirmInfo::Departman, "Departman", "Departman", false},
    {&FirmInfo::Telefon1, "Telefon1", "Telefon", false},
    {&FirmInfo::Telefon2, "Telefon2", "Cep Tel", false},
    {&FirmInfo::Fax, "Fax", "Fax", false},
    {&FirmInfo::Adres, "Adres", "Adres", false},
    {&FirmInfo::Ilce, "Ilce", "İlçe", false},
    {&FirmInfo::Il, "Il", "İl", false},
    {&FirmInfo::VDaire, "VDaire", "V.Dairesi", false},
    {&FirmInfo::VNo, "VNo", "V.No", false},
    {&FirmInfo::Web, "Web", "Web Adresi", false},
    {&FirmInfo::EPosta, "EPosta", "E-Posta", false},
    {&FirmInfo::MERSIS, "MERSIS", "MERSİS", false},
    {&FirmInfo::IBAN, "IBAN", "IBAN", false},
};
// The rows marked true are handed to Form::lineEdit as secret and are stored exactly as typed,
// without trimming.
const FieldDef kInvoice[] = {
    {&FirmInfo::EFaturaUser, "EFaturaUser", "Kullanıcı Adı", false},
    {&FirmInfo::EFaturaPassword, "EFaturaPassword", "Şifre", true},
    {&FirmInfo::EFaturaApiKey, "EFaturaApiKey", "Api Key", true},
    {&FirmInfo::EFaturaSeri, "EFaturaSeri", "eFatura Seri", false},
    {&FirmInfo::EFaturaNo, "EFaturaNo", "eFatura Son No", false},
    {&FirmInfo::EArsivSeri, "EArsivSeri", "eArsiv Seri", false},
    {&FirmInfo::EArsivNo, "EArsivNo", "eArsiv Son No", false},
};
} // namespace

TFrm_Tool_FirmaBilgisi::TFrm_Tool_FirmaBilgisi(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Tool_FirmaBilgisi"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Firma Bilgileri"));

    // The table comes in as a generic reference, so an array of either length can be looped over.
    // A row with column "VNo" gives a field named "txtVNo", found again as m_fields["VNo"].
    auto addFields = [this](QGridLayout *grid, const auto &defs) {
        for (const FieldDef &d : defs) {
            QLineEdit *e = Form::lineEdit(grid, QString::fromUtf8(d.caption), QStringLiteral("txt") + QLatin1String(d.column), d.secret);
            m_fields.insert(QLatin1String(d.column), e);
        }
    };
    auto *firm = new QGroupBox(QStringLiteral("Firma"));
    auto *firmGrid = new QGridLayout(firm);
    addFields(firmGrid, kFirm);

    auto *invoice = new QGroupBox(QStringLiteral("E-Fatura"));
    auto *invoiceGrid = new QGridLayout(invoice);
    addFields(invoiceGrid, kInvoice);
    // The provider's sender and mailbox labels, shown after "E Fatura Bilgileri"; not stored.
    txtGondericiGb = Form::lineEdit(invoiceGrid, QStringLiteral("Gönderici (Gb)"), QStringLiteral("txtGondericiGb"));
    txtPk = Form::lineEdit(invoiceGrid, QStringLiteral("Pk"), QStringLiteral("txtPk"));
    txtGondericiGb->setReadOnly(true);
    txtPk->setReadOnly(true);
    // rowCount() is one past the last used row, so the spare height goes to an empty row and the
    // fields stay together at the top.
    invoiceGrid->setRowStretch(invoiceGrid->rowCount(), 1);

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnEFatura = Form::button(QStringLiteral("E Fatura Bilgileri"), QStringLiteral("btnEFatura"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    btnEFatura->setEnabled(false); // needs the web gateway client
    auto *buttons = Form::buttonRow({btnEFatura}, {btnKaydet, btnKapat});

    auto *columns = new QHBoxLayout;
    columns->addWidget(firm, 3);
    columns->addWidget(invoice, 2);
    auto *root = new QVBoxLayout(this);
    root->addLayout(columns);
    root->addLayout(buttons);
    resize(900, 560);

    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::run([this] { load(); });
    watchChanges(this, btnKaydet);
}

void TFrm_Tool_FirmaBilgisi::load()
{
    // Every field holds what its column holds, and no more.
    QList<InputLimits::Field> fields;
    // The map's key is the column name, so each field is paired with the column that limits it.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        fields.append({it.value(), it.key()});
    // The limits are asked for before any text is set.
    InputLimits::central(*TDataModul::instance(), QStringLiteral("firmabilgisi"), fields);
    const FirmInfo f = FirmInfo::load(*TDataModul::instance());
    for (const FieldDef &d : kFirm)
        m_fields[QLatin1String(d.column)]->setText(f.*d.member);
    for (const FieldDef &d : kInvoice)
        m_fields[QLatin1String(d.column)]->setText(f.*d.member);
}

void TFrm_Tool_FirmaBilgisi::save()
{
    Require::text(this, m_fields.value(QStringLiteral("FirmaAdi")), QStringLiteral("Firma Adı Giriniz!"));
    // A tax number or an e-mail address that cannot be right is pointed out; a foreign one may stay.
    const QStringList problems = IdentityNumbers::problems(m_fields.value(QStringLiteral("VNo"))->text(), QString(),
                                                           m_fields.value(QStringLiteral("EPosta"))->text());
    if (!problems.isEmpty()
        && Dialogs::messageBox(IdentityNumbers::saveAnywayQuestion(problems), Dialogs::Question) != Dialogs::Yes)
        return;
    // The record starts empty and is filled from the two tables alone, so a new FirmInfo member
    // needs a row in one of them to be loaded and saved here.
    FirmInfo f;
    for (const FieldDef &d : kFirm)
        f.*d.member = m_fields[QLatin1String(d.column)]->text().trimmed();
    // Spaces may belong to a password or key: " ab " stays as it is in EFaturaPassword, but
    // becomes "ab" in EFaturaSeri.
    for (const FieldDef &d : kInvoice)
        f.*d.member = d.secret ? m_fields[QLatin1String(d.column)]->text() : m_fields[QLatin1String(d.column)]->text().trimmed();
    f.save(*TDataModul::instance());
    StatusMessage::show(QStringLiteral("Firma bilgileri kaydedildi."));
    accept();
}
