/*
 * Shows three linked lists side by side, where the row chosen in one decides what the next one
 * holds. Only the group list is loaded directly; the brand and model lists are filled through
 * currentChanged, which hands the id and name of the current row to the next pane.
 */
#include "masterdata/ui/TFrm_Tesis_Ozellik_MarkaList.h"

#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "masterdata/SiteFeatures.h"
#include "masterdata/ui/SiteFeatureListPane.h"

using SiteFeatures::Level;

TFrm_Tesis_Ozellik_MarkaList::TFrm_Tesis_Ozellik_MarkaList(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Tesis_Ozellik_MarkaList"));
    setRightsScreen(SiteFeatures::DefinitionScreen);
    setWindowTitle(QStringLiteral("Tesis Özellik - Marka Tanımları"));

    pnlGrup = new SiteFeatureListPane(Level::Group, QStringLiteral("Gruplar"), QStringLiteral("Grup"));
    pnlMarka = new SiteFeatureListPane(Level::Brand, QStringLiteral("Markalar"), QStringLiteral("Marka"));
    pnlModel = new SiteFeatureListPane(Level::Model, QStringLiteral("Modeller"), QStringLiteral("Model"));
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("splMain"));
    split->addWidget(pnlGrup);
    split->addWidget(pnlMarka);
    split->addWidget(pnlModel);
    // Keeps a pane from being dragged down to nothing.
    split->setChildrenCollapsible(false);
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(split, 1);
    root->addLayout(Form::buttonRow({}, {btnKapat}));
    resize(1100, 560);

    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the first reload() below, so that the row it makes current can already
    // reach the brand list.
    connect(pnlGrup, &SiteFeatureListPane::currentChanged, this, [this] {
        Action::run([this] { pnlMarka->setParentRow(pnlGrup->currentId(), pnlGrup->currentName()); });
    });
    connect(pnlMarka, &SiteFeatureListPane::currentChanged, this, [this] {
        Action::run([this] { pnlModel->setParentRow(pnlMarka->currentId(), pnlMarka->currentName()); });
    });
    Action::run([this] {
        // Both steps share one Action::run: the groups are read after the renumbering, and not at
        // all if it throws.
        SiteFeatures::renumberDuplicates(*TDataModul::instance());
        pnlGrup->reload();
    });
}
