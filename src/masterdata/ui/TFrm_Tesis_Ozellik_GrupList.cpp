/*
 * Shows the feature groups and the criteria of the selected group side by side. The group pane
 * drives the criteria pane: each change of its current row hands the id and name over as the new
 * parent. The constructor loads only the groups itself.
 */
#include "masterdata/ui/TFrm_Tesis_Ozellik_GrupList.h"

#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "masterdata/SiteFeatures.h"
#include "masterdata/ui/SiteFeatureListPane.h"

using SiteFeatures::Level;

TFrm_Tesis_Ozellik_GrupList::TFrm_Tesis_Ozellik_GrupList(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Tesis_Ozellik_GrupList"));
    setRightsScreen(SiteFeatures::DefinitionScreen);
    setWindowTitle(QStringLiteral("Tesis Özellik - Kriter Tanımlama"));

    pnlGrup = new SiteFeatureListPane(Level::Group, QStringLiteral("Gruplar"), QStringLiteral("Grup"));
    pnlKriter = new SiteFeatureListPane(Level::Criterion, QStringLiteral("Kriterler"), QStringLiteral("Kriter"));
    auto *lists = new QHBoxLayout;
    lists->addWidget(pnlGrup, 2);
    lists->addWidget(pnlKriter, 5);
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(lists, 1);
    root->addLayout(Form::buttonRow({}, {btnKapat}));
    resize(1000, 560);

    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the first reload() below, so that a row becoming current during it already
    // reaches the criteria pane.
    connect(pnlGrup, &SiteFeatureListPane::currentChanged, this, [this] {
        Action::run([this] { pnlKriter->setParentRow(pnlGrup->currentId(), pnlGrup->currentName()); });
    });
    // Duplicates are renumbered before the groups are read, so the list is loaded with the numbers
    // that result.
    Action::run([this] {
        SiteFeatures::renumberDuplicates(*TDataModul::instance());
        pnlGrup->reload();
    });
}
