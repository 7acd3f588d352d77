/*
 * Opens the legal pages in the browser and builds the footer whose two links ask for them. A click
 * calls the presenter, which joins the site's root and the page's raw value and hands the result
 * to the browser opener. When no root is configured the presenter opens nothing, and the footer
 * disables its links and explains why in a tooltip.
 */
#include "LegalPage.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "LoopbackGoogleSignIn.hpp"
#include "OnboardingStyle.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

QUrl legalPageUrl(LegalPage page, const QUrl& webSiteRoot) {
    // Plain joining of texts, with no separator added: a root ending in "site/" gives "site/cgu",
    // while one ending in "site" would give "sitecgu".
    return QUrl(webSiteRoot.toString() + QString::fromLatin1(rawValue(page)));
}

LegalPagePresenter::LegalPagePresenter(BrowserOpener& browser, std::optional<QUrl> webSiteRoot, QObject* parent)
    : QObject(parent), browser_(browser), root_(std::move(webSiteRoot)) {}

void LegalPagePresenter::setPage(std::optional<LegalPage> page) {
    page_ = page;
    if (page_ && root_) browser_.open(legalPageUrl(*page_, *root_));
    // Cleared even when nothing was opened, so `page()` holds a value only while the browser is
    // being called.
    page_.reset();
}

QString LegalFooter::continuingIntro() {
    return tr("En continuant, vous acceptez nos");
}

QString LegalFooter::unconfiguredText() {
    return tr("Le site n'est pas configuré sur cet ordinateur.");
}

LegalFooter::LegalFooter(LegalPagePresenter& presenter, std::optional<QString> intro, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    if (intro) {
        auto* line = new QLabel(*intro, this);
        line->setFont(textFont(TextStyle::footnote));
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        setTextColour(line, Theme::inkSecondary().resolved());
        column->addWidget(line);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    const auto link = [&](const QString& title, const char* name, LegalPage page) {
        auto* button = new QPushButton(title, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(textFont(TextStyle::footnote, TextWeight::semibold));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        // The style sheet sets the link's colour, so the disabled state needs a rule of its own to
        // look grey. The `arg` call applies to this second text only.
        button->setStyleSheet(linkButtonStyle(Theme::accent().resolved()) +
                              QStringLiteral("QPushButton:disabled { color: %1; }")
                                  .arg(Theme::inkSecondary().resolved().name()));
        // Read once here, which is enough because the presenter's root is set in its constructor
        // and has no setter.
        button->setEnabled(presenter.canOpen());
        if (!presenter.canOpen()) button->setToolTip(unconfiguredText());
        // The page is copied, as it is a parameter of this lambda, but the presenter is held by
        // reference and must outlive the footer.
        connect(button, &QPushButton::clicked, this, [&presenter, page] { presenter.setPage(page); });
        return button;
    };
    auto* dot = new QLabel(QStringLiteral("·"), this);
    dot->setFont(textFont(TextStyle::footnote, TextWeight::semibold));
    setTextColour(dot, Theme::inkSecondary().resolved());
    // Equal stretches at both ends keep the links centred.
    row->addStretch(1);
    row->addWidget(link(tr("Conditions générales"), "lien-cgu", LegalPage::terms));
    row->addWidget(dot);
    row->addWidget(link(tr("Confidentialité"), "lien-confidentialite", LegalPage::privacy));
    row->addStretch(1);
    column->addLayout(row);
}

} // namespace tavrelo
