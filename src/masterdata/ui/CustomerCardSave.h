#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "masterdata/CustomerStore.h"

class LookupCombo;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TDataModul;

// How the supplier and installation-firm cards show, check and write the inputs they share; each
// window keeps its own messages and adds its own inputs.
namespace CustomerCardSave {

// The inputs both cards hold, named as their components.
struct Inputs
{
    QLineEdit *txtCariKod;
    QLineEdit *txtUnvani;
    QPlainTextEdit *memAdres;
    LookupCombo *cmbIl;
    LookupCombo *cmbIlce;
    QLineEdit *txtVDaire;
    QLineEdit *txtVNo;
    QLineEdit *txtYetkili;
    QLineEdit *txtYUnvan;
    QLineEdit *txtYDepartman;
    QLineEdit *txtYTcKimlik;
    QLineEdit *txtYEPosta;
    QLineEdit *txtYTelefon;
    QLineEdit *txtYFaks;
    QLineEdit *txtYCep;
    QPlainTextEdit *memNotlar;
};

// What a window says when it refuses a save.
struct Messages
{
    QString codeMissing;  // the code is empty
    QString titleMissing; // the title is empty
    QString codeInUse;    // another card of the kind holds the code
};

// Limits each shared input to the size of its cari column.
void limitInputs(TDataModul &dm, const Inputs &in);

// Shows a stored card in the shared inputs (choosing the province refills the districts).
void show(const Inputs &in, const CustomerStore::Customer &c);

// Checks and writes card `id` (0: new; then the saved id) of `kind` with ownInputs; nothing when stopped.
std::optional<CustomerStore::Customer> save(QWidget *window, int kind, int &id, const Inputs &in, const Messages &say,
                                            const std::function<void(CustomerStore::Customer &)> &ownInputs = {});

} // namespace CustomerCardSave
