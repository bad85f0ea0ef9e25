#pragma once

#include "frame/ui/TFrm_Inherited.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Serbest Rapor Kayıt": the name, description and query text of one free report.
class TFrm_Tool_SerbestRapor_Edit : public TFrm_Inherited
{
    Q_OBJECT
public:
    // reportId 0: a new report.
    explicit TFrm_Tool_SerbestRapor_Edit(int reportId, QWidget *parent = nullptr);

    QLineEdit *txtRaporAdi = nullptr;
    QPlainTextEdit *txtRaporAck = nullptr;
    QPlainTextEdit *txtRaporSQL = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // The id written by the save (0 before).
    int savedId() const { return m_savedId; }

private:
    void load();
    void save();

    int m_reportId;
    int m_savedId = 0;
};
