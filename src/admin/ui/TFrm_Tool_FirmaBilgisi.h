#pragma once

#include <QHash>

#include "frame/ui/TFrm_Inherited.h"

class QLineEdit;
class QPushButton;

// "Firma Bilgileri": the service firm's own data and its e-invoice account.
class TFrm_Tool_FirmaBilgisi : public TFrm_Inherited
{
    Q_OBJECT
public:
    // Company definitions and the firm's own data.
    static constexpr int Screen = 144;

    explicit TFrm_Tool_FirmaBilgisi(QWidget *parent = nullptr);

    // The text field of a firmabilgisi column ("FirmaAdi", "EFaturaPassword", ...).
    QLineEdit *field(const QString &column) const { return m_fields.value(column); }
    QLineEdit *txtGondericiGb = nullptr;
    QLineEdit *txtPk = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnEFatura = nullptr;
    QPushButton *btnKapat = nullptr;

    void load();
    void save();

private:
    QHash<QString, QLineEdit *> m_fields;
};
