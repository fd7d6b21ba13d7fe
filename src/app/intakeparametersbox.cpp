#include "app/intakeparametersbox.h"

#include "app/helpwindow.h"
#include "app/materialtext.h"
#include "app/pagetexts.h"
#include "base/numberformat.h"
#include "chooser/ui/nuclidechooser.h"
#include "controls/inputcolours.h"
#include "data/applicationcontext.h"
#include "data/dosedata/bioassaydata.h"
#include "data/dosedata/vocabulary.h"
#include "nuclides/nuclideindex.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace kav {

IntakeParametersBox::IntakeParametersBox(ApplicationContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Intake Parameters"), parent)
    , m_context(context)
{
    m_chooser = new NuclideChooser(m_context.index(), m_context.spectra(), m_context.boxes(), this);
    m_chooser->setObjectName(QStringLiteral("intakeChooser"));
    m_followingChooser = m_chooser->selection().nuclideChosen.connect(
        [this](const NuclideIdentity& nuclide) { loadNuclide(nuclide); });
    m_loader.emplace(*m_chooser, m_context.boxes());

    m_routeBox = new QComboBox(this);
    m_routeBox->setObjectName(QStringLiteral("routeBox"));
    m_routeBox->addItems(intakePathNames());
    m_routeBox->setCurrentIndex(static_cast<int>(IntakeRoute::Inhalation));
    m_materialBox = new MaterialComboBox(this);
    m_materialBox->setObjectName(QStringLiteral("materialBox"));
    setMaterialWidth(30);
    m_sizeBox = new QComboBox(this);
    m_sizeBox->setObjectName(QStringLiteral("sizeBox"));
    m_sizeBox->setMaxVisibleItems(AMADCount);
    m_sizeBox->setToolTip(AMADHint);
    for (QComboBox* box : {m_routeBox, m_materialBox, m_sizeBox, m_chooser->elementBox(), m_chooser->aMassBox(),
                           m_chooser->nuclideBox()})
        applyInputColours(box);
    connect(m_routeBox, &QComboBox::currentIndexChanged, this, [this] {
        fillMaterials();
        notifyChanged();
    });
    connect(m_materialBox, &QComboBox::currentIndexChanged, this, [this] {
        fillSizes();
        notifyChanged();
    });
    connect(m_sizeBox, &QComboBox::currentIndexChanged, this, [this] { notifyChanged(); });

    m_sizeLabel = new QLabel(QString::fromUtf16(u"AM&TD/AMAD, \u00B5m"), this);
    m_sizeLabel->setBuddy(m_sizeBox);
    m_sizeLabel->setToolTip(AMADHint);
    auto* grid = new QGridLayout(this);
    // The labels' underlined letters take the keys to their boxes.
    const auto label = [this](const QString& text, QWidget* box) {
        auto* l = new QLabel(text, this);
        l->setBuddy(box);
        return l;
    };
    grid->addWidget(label(QStringLiteral("&Radionuclide"), m_chooser->elementBox()), 0, 0);
    grid->addWidget(m_chooser, 0, 1, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("Route of &Intake"), m_routeBox), 1, 0);
    grid->addWidget(m_routeBox, 1, 1, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("Mat&erial"), m_materialBox), 2, 0);
    grid->addWidget(m_materialBox, 2, 1);
    grid->addWidget(m_sizeLabel, 3, 0);
    grid->addWidget(m_sizeBox, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    fillSizes();
}

void IntakeParametersBox::setMaterialWidth(int characters)
{
    m_materialBox->setMinimumContentsLength(characters);
}

void IntakeParametersBox::loadNuclide(const NuclideIdentity& nuclide)
{
    if (!m_bioassayData || nuclide.element == ChemicalElement::None)
        return;
    m_loader->load(m_context.settings().dataFolder(), *m_bioassayData, nuclide, [this] {
        fillMaterials();
        if (nuclideLoaded)
            nuclideLoaded();
        notifyChanged();
    });
}

void IntakeParametersBox::chooseLike(const IntakeParametersBox& other)
{
    const NuclideIdentity* nuclide = other.m_chooser->selection().chosenIdentity();
    if (!nuclide || !m_bioassayData)
        return;
    m_chooser->selection().setElementAndAMass(nuclide->element, nuclide->mass);
    // A chooser not yet shown reports its nuclide only when it is: the data are loaded here.
    if (!m_bioassayData->isLoaded() || m_bioassayData->nuclideNameText() != other.nuclideText())
        loadNuclide(*nuclide);
    m_routeBox->setCurrentIndex(other.m_routeBox->currentIndex());
    // A box whose materials were never filled has none to give.
    if (other.m_materialBox->currentIndex() < 0 || other.m_materialBox->count() != m_materialBox->count())
        return;
    m_materialBox->setCurrentIndex(other.m_materialBox->currentIndex());
    m_sizeBox->setCurrentIndex(other.m_sizeBox->currentIndex());
}

CaseIntake IntakeParametersBox::caseIntake() const
{
    CaseIntake intake;
    intake.nuclide = nuclideText();
    intake.route = routeText().toLower();
    if (material() >= 0)
        intake.material = QString::number(material() + 1);
    if (m_sizeBox->count() == AMADCount)
        intake.size = sizeText();
    return intake;
}

bool IntakeParametersBox::chooseCase(const CaseIntake& intake, QString& problem)
{
    const QString named = QStringLiteral("%1 (%2, material %3%4)")
                              .arg(intake.nuclide, intake.route.isEmpty() ? QStringLiteral("-") : intake.route,
                                   intake.material.isEmpty() ? QStringLiteral("-") : intake.material,
                                   intake.size.isEmpty() ? QString() : QStringLiteral(", ") + intake.size);
    const Nuclide* node = m_context.index().findNuclide(intake.nuclide);
    if (!node) {
        problem = named + QStringLiteral(": not a nuclide of the index");
        return false;
    }
    if (!m_bioassayData)
        return false;
    // Loaded here first, so that a nuclide the folder lacks leaves the box as it was, without a
    // box of its own: the page says it.
    if (const std::optional<DoseDataFailure> failure = m_context.settings().dataFolder().load(*node, *m_bioassayData)) {
        problem = named + QStringLiteral(": ") + failure->message();
        if (const NuclideIdentity* shown = m_chooser->selection().chosenIdentity())
            (void)m_context.settings().dataFolder().load(*shown, *m_bioassayData);
        return false;
    }
    m_chooser->selection().setElementAndAMass(node->element, node->mass);
    // A chooser not yet shown reports its nuclide only when it is: the materials are offered here.
    loadNuclide(*node);
    const QStringList routes = intakePathNames();
    for (int i = 0; i < routes.size(); ++i)
        if (routes[i].compare(intake.route, Qt::CaseInsensitive) == 0)
            m_routeBox->setCurrentIndex(i);
    int number = 0;
    if (!intake.material.isEmpty()) {
        if (!parseInt(intake.material, number) || number < 1 || number > m_materialBox->count()) {
            problem = named + QStringLiteral(": the data hold %1 materials for this route").arg(m_materialBox->count());
            return false;
        }
        m_materialBox->setCurrentIndex(number - 1);
    }
    int size = -1;
    if (m_sizeBox->count() == AMADCount && !intake.size.isEmpty()) {
        if (!amadIndexFromText(intake.size, size)) {
            problem = named + QStringLiteral(": not a particle size of the data");
            return false;
        }
        m_sizeBox->setCurrentIndex(size);
    }
    return true;
}

void IntakeParametersBox::notifyChanged()
{
    if (changed)
        changed();
}

void IntakeParametersBox::fillMaterials()
{
    {
        const QSignalBlocker blocker(m_materialBox);
        m_materialBox->clear();
        QStringList materials = m_bioassayData ? m_bioassayData->materialNames(route()) : QStringList();
        // A material without a text (an injection, as a rule) shows "-"; a route without one
        // says so in the empty box.
        for (QString& material : materials)
            if (material.isEmpty())
                material = QStringLiteral("-");
        m_materialBox->setPlaceholderText(QStringLiteral("no material for this route"));
        m_materialBox->addItems(materials);
        m_materialBox->setCurrentIndex(materials.isEmpty() ? -1 : 0);
    }
    fillSizes();
}

void IntakeParametersBox::fillSizes()
{
    const QSignalBlocker blocker(m_sizeBox);
    m_sizeBox->clear();
    const bool aerosol = route() == IntakeRoute::Inhalation && m_bioassayData
        && m_bioassayData->isAerosol(m_materialBox->currentIndex());
    if (aerosol) {
        m_sizeBox->addItems(amadLabels());
        m_sizeBox->setCurrentIndex(DefaultAMADIndex);
    } else {
        m_sizeBox->addItem(QStringLiteral("-"));
        m_sizeBox->setCurrentIndex(0);
    }
    // The sizes stand in the middle of their list too.
    for (int i = 0; i < m_sizeBox->count(); ++i)
        m_sizeBox->setItemData(i, Qt::AlignCenter, Qt::TextAlignmentRole);
}

IntakeRoute IntakeParametersBox::route() const
{
    return static_cast<IntakeRoute>(std::max(m_routeBox->currentIndex(), 0));
}

int IntakeParametersBox::material() const
{
    return m_materialBox->currentIndex();
}

int IntakeParametersBox::amadIndex() const
{
    return m_sizeBox->count() == AMADCount ? m_sizeBox->currentIndex() : 0;
}

QString IntakeParametersBox::routeText() const
{
    return m_routeBox->currentText();
}

QString IntakeParametersBox::materialText() const
{
    return m_materialBox->currentText();
}

QString IntakeParametersBox::sizeText() const
{
    return m_sizeBox->currentText();
}

QString IntakeParametersBox::nuclideText() const
{
    return m_bioassayData && m_bioassayData->isLoaded() ? m_bioassayData->nuclideNameText()
                                                        : m_chooser->selection().name();
}

} // namespace kav
