/*
 * Converts a price between net and gross. The exact figures live in m_net and m_gross: typing
 * replaces one of them, a button computes one from the other, and showPrices() writes both into
 * the inputs. m_showing separates typing from the window's own writes, which would otherwise come
 * back rounded.
 */
#include "masterdata/ui/TFrm_Tool_KdvHesapla.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/Money.h"
#include "frame/ui/Action.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"

TFrm_Tool_KdvHesapla::TFrm_Tool_KdvHesapla(double price, double ratePercent, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_net(price)
    , m_gross(Money::withVat(price, ratePercent))
{
    setObjectName(QStringLiteral("Frm_Tool_KdvHesapla"));
    setWindowTitle(QStringLiteral("Kdv Hesapla"));

    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    edtKdvDahil = Form::addRow(grid, QStringLiteral("Kdv Dahil Fiyat"), new MoneyEdit, QStringLiteral("edtKdvDahil"));
    // Noted now because the buttons are placed later, when rowCount() has grown past this row.
    const int grossRow = grid->rowCount() - 1;
    edtKdvOran = Form::addRow(grid, QStringLiteral("Kdv %"), new QDoubleSpinBox, QStringLiteral("edtKdvOran"));
    // Range and decimals must precede setValue(), which clamps and rounds to the limits in force.
    // With the spin box's default maximum of 99.99, a rate of 150 would become 99.99.
    edtKdvOran->setRange(0, 999);
    edtKdvOran->setDecimals(2);
    edtKdvOran->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edtKdvOran->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtKdvOran->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    edtKdvOran->setValue(ratePercent);
    edtKdvHaric = Form::addRow(grid, QStringLiteral("Kdv Hariç Fiyat"), new MoneyEdit, QStringLiteral("edtKdvHaric"));
    const int netRow = grid->rowCount() - 1;
    btnKdvCikar = Form::button(QStringLiteral("Kdv Çıkar"), QStringLiteral("btnKdvCikar"));
    btnKdvEkle = Form::button(QStringLiteral("Kdv Ekle"), QStringLiteral("btnKdvEkle"));
    // Each button beside the price it starts from.
    grid->addWidget(btnKdvCikar, grossRow, 2);
    grid->addWidget(btnKdvEkle, netRow, 2);

    btnAktar = Form::button(QStringLiteral("Aktar"), QStringLiteral("btnAktar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch(1);
    root->addLayout(Form::buttonRow({}, {btnAktar, btnKapat}));
    resize(380, 170);

    showPrices();
    // A typed price is taken as typed; prices the window shows itself are not read back.
    connect(edtKdvDahil, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // setValue() emits valueChanged too, with the value rounded to the input's decimals. A
        // gross price of 100 at 20 % has the net 83.3333…; without this test the rounded figure
        // would replace it.
        if (!m_showing)
            m_gross = v;
    });
    connect(edtKdvHaric, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!m_showing)
            m_net = v;
    });
    Action::connect(btnKdvCikar, &QPushButton::clicked, this, [this] { removeVat(); });
    Action::connect(btnKdvEkle, &QPushButton::clicked, this, [this] { addVat(); });
    connect(btnAktar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<double> TFrm_Tool_KdvHesapla::ask(QWidget *parent, double price, double ratePercent)
{
    TFrm_Tool_KdvHesapla window(price, ratePercent, parent);
    // Closing the window in another way than with "Aktar" gives nullopt, which the caller can tell
    // from a price of 0.
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.netPrice();
}

double TFrm_Tool_KdvHesapla::ratePercent() const
{
    // Read from the input at each call, so a changed rate takes effect with the next button press
    // and converts nothing by itself.
    return edtKdvOran->value();
}

void TFrm_Tool_KdvHesapla::prepareForShow()
{
    // Whatever the base class changes in the inputs must not reach m_net and m_gross; showPrices()
    // then puts the exact figures back on display.
    m_showing = true;
    TFrm_Inherited::prepareForShow();
    m_showing = false;
    showPrices();
    // The usual case: a price with VAT is typed here and its net taken over.
    edtKdvDahil->setFocus();
    edtKdvDahil->selectAll();
}

void TFrm_Tool_KdvHesapla::removeVat()
{
    // m_gross stays as it is, so a second press gives the same net price instead of taking the VAT
    // off twice.
    m_net = Money::withoutVat(m_gross, ratePercent());
    showPrices();
}

void TFrm_Tool_KdvHesapla::addVat()
{
    m_gross = Money::withVat(m_net, ratePercent());
    showPrices();
}

void TFrm_Tool_KdvHesapla::showPrices()
{
    // The flag is off again at the end whatever it was before, so a caller cannot rely on it
    // staying on across this call.
    m_showing = true;
    edtKdvDahil->setValue(m_gross);
    edtKdvHaric->setValue(m_net);
    m_showing = false;
}
