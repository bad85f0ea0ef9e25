#include "masterdata/ui/CustomerCardSave.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/IdentityNumbers.h"
#include "frame/Numbering.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/Require.h"
#include "masterdata/CurrencyStore.h"

namespace CustomerCardSave {

namespace {
// Takes the shared inputs but the code into the card.
void read(const Inputs &in, CustomerStore::Customer &c)
{
    c.title = in.txtUnvani->text().trimmed();
    c.address = in.memAdres->toPlainText();
    c.provinceId = in.cmbIl->selectedId();
    c.districtId = in.cmbIlce->selectedId();
    c.taxOffice = in.txtVDaire->text();
    CustomerStore::setNumbers(c, in.txtVNo->text().trimmed(), in.txtYTcKimlik->text().trimmed());
    c.contact = in.txtYetkili->text();
    c.contactTitle = in.txtYUnvan->text();
    c.department = in.txtYDepartman->text();
    c.email = in.txtYEPosta->text().trimmed();
    c.phone = in.txtYTelefon->text();
    c.fax = in.txtYFaks->text();
    c.mobile = in.txtYCep->text();
    c.notes = in.memNotlar->toPlainText();
}
} // namespace

void limitInputs(TDataModul &dm, const Inputs &in)
{
    InputLimits::company(dm, QStringLiteral("cari"),
                         {{in.txtCariKod, QStringLiteral("CariKod")}, {in.txtUnvani, QStringLiteral("Unvani")},
                          {in.memAdres, QStringLiteral("Adres")}, {in.txtVDaire, QStringLiteral("VDaire")},
                          {in.txtVNo, QStringLiteral("VNo")}, {in.txtYetkili, QStringLiteral("Yetkili")},
                          {in.txtYUnvan, QStringLiteral("YUnvan")}, {in.txtYDepartman, QStringLiteral("YDepartman")},
                          {in.txtYTcKimlik, QStringLiteral("YTcKimlik")}, {in.txtYEPosta, QStringLiteral("YEPosta")},
                          {in.txtYTelefon, QStringLiteral("YTelefon")}, {in.txtYFaks, QStringLiteral("YFaks")},
                          {in.txtYCep, QStringLiteral("YCep")}, {in.memNotlar, QStringLiteral("Notlar")}});
}

void show(const Inputs &in, const CustomerStore::Customer &c)
{
    in.txtCariKod->setText(c.code);
    in.txtUnvani->setText(c.title);
    in.memAdres->setPlainText(c.address);
    in.cmbIl->selectId(c.provinceId); // refills the districts
    in.cmbIlce->selectId(c.districtId);
    in.txtVDaire->setText(c.taxOffice);
    in.txtVNo->setText(c.taxNumber);
    in.txtYetkili->setText(c.contact);
    in.txtYUnvan->setText(c.contactTitle);
    in.txtYDepartman->setText(c.department);
    in.txtYTcKimlik->setText(c.nationalId);
    in.txtYEPosta->setText(c.email);
    in.txtYTelefon->setText(c.phone);
    in.txtYFaks->setText(c.fax);
    in.txtYCep->setText(c.mobile);
    in.memNotlar->setPlainText(c.notes);
}

std::optional<CustomerStore::Customer> save(QWidget *window, int kind, int &id, const Inputs &in, const Messages &say,
                                            const std::function<void(CustomerStore::Customer &)> &ownInputs)
{
    // Code and title are required (the action is abandoned); a code another card of the kind holds
    // is refused; identity-number problems are asked about.
    Require::text(window, in.txtCariKod, say.codeMissing);
    Require::text(window, in.txtUnvani, say.titleMissing);
    TDataModul &dm = *TDataModul::instance();
    const int numbering = CustomerStore::numberingKind(kind);
    const QString code = in.txtCariKod->text().trimmed();
    const auto codeInUse = [&] {
        Dialogs::warning(say.codeInUse);
        in.txtCariKod->setFocus();
        in.txtCariKod->selectAll();
        return std::nullopt;
    };
    if (Numbering::inUse(dm, numbering, QString::number(kind), code, id))
        return codeInUse();
    const QStringList problems = IdentityNumbers::problems(in.txtVNo->text(), in.txtYTcKimlik->text(), in.txtYEPosta->text());
    if (!problems.isEmpty()
        && Dialogs::messageBox(IdentityNumbers::saveAnywayQuestion(problems), Dialogs::Question) != Dialogs::Yes)
        return std::nullopt;

    // What the window does not hold stays as the card has it.
    CustomerStore::Customer c;
    if (id) {
        if (const std::optional<CustomerStore::Customer> stored = CustomerStore::load(dm, id))
            c = *stored;
        else
            id = 0; // deleted meanwhile: written again as a new card
    }
    if (!id) { // a new card gets the kind and the base currency
        c.kind = kind;
        c.currencyId = CurrencyStore::BaseCurrency;
    }
    c.id = id;
    c.code = code;
    read(in, c);
    if (ownInputs)
        ownInputs(c);

    int savedId = 0;
    try {
        savedId = CustomerStore::save(dm, c);
    } catch (const DbError &e) {
        // Another workstation saved a card of the kind with this code after the check above.
        if (!CustomerStore::isCodeTaken(e))
            throw;
        return codeInUse();
    }
    const bool first = id == 0;
    id = savedId;
    c.id = savedId;
    // The counter moves on after the first save of a new card only.
    if (first)
        Numbering::advance(dm, numbering, QString(), code);
    return c;
}

} // namespace CustomerCardSave
