#pragma once

#include <QList>
#include <QString>

#include "frame/ui/GridModel.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The list of one kind of firm card (suppliers, installation firms) with its balance, filtered by
// code, title and representative; adds, changes, deletes and prints the cards. Each kind's window
// says what sets it apart and which card window it opens.
class CustomerKindList : public TFrm_Inherited
{
    Q_OBJECT
public:
    // What sets one kind's list apart.
    struct Setup
    {
        QString name;                                  // component name of the window
        QString caption;                               // window caption
        int kind = 0;                                  // CariTip of the listed cards
        int screen = 0;                                // screen whose rights guard the list
        QString codeCaption;                           // caption of the code filter and column
        int codeWidth = -1;                            // width of the code column
        QList<GridColumn> afterTitle;                  // the kind's own columns after the title
        QList<GridColumn> beforeBalance;               // the kind's own columns before the balance
        QString layout;                                // the grid's layout file (setting/<layout>.ini)
        QString footer;                                // the count under the code column ("... : %1")
        int reportType = 0;                            // report type of "Raporlar"
        QList<ListWindow::ReportDetail> reportDetails; // data sets the report carries besides the rows
        QString deleteQuestion;                        // the first question before a card is deleted
        QString deleteWarning;                         // the second one, naming what goes with the card
    };

    QLineEdit *txtCariKod = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QLineEdit *txtYetkili = nullptr;
    QPushButton *btnSorgula = nullptr;
    QPushButton *btnSorguTemizle = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnDegistir = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnRaporlar = nullptr;
    QPushButton *btnKapat = nullptr;

    // Runs the query again with the filters and puts the row of the customer id on top.
    void reload(int selectId = 0);

protected:
    // Builds the window from the kind's setup and runs the query.
    CustomerKindList(const Setup &setup, QWidget *parent);

    // Opens the kind's card window (0: a new card); returns the id of the card it saved, 0 if none.
    virtual int openCard(int customerId) = 0;

private:
    void buildFilters(QVBoxLayout *root);
    void buildList(QVBoxLayout *root);
    void connectActions();
    int currentId() const;
    // Opens the card (0: a new card) and shows the saved one afterwards.
    void edit(int customerId);
    // Deletes the selected card after both questions.
    void remove();

    const Setup m_setup;
};
