#pragma once
// The two legal pages of the maker's web site, the footer of links to them, and the presenter that opens a
// chosen page in the user's browser and clears the choice again, so the same link opens twice when clicked
// twice.

#include <QObject>
#include <QUrl>
#include <QWidget>
#include <array>
#include <optional>
#include <string_view>

#include "core/Enum.hpp"

namespace tavrelo {

class BrowserOpener;

enum class LegalPage { terms, privacy };

template <> struct EnumTraits<LegalPage> {
    static constexpr std::array<std::string_view, 2> names{"cgu", "confidentialite"};
};

// The page whose raw value is exactly the text; none for any other text.
inline std::optional<LegalPage> parseLegalPage(std::string_view raw) { return parseEnum<LegalPage>(raw); }
// The web site's root followed by the raw value.
QUrl legalPageUrl(LegalPage page, const QUrl& webSiteRoot);

class LegalPagePresenter final : public QObject {
    Q_OBJECT

public:
    // webSiteRoot: https, ending in "/"; none when the site is not configured, and then nothing opens.
    LegalPagePresenter(BrowserOpener& browser, std::optional<QUrl> webSiteRoot, QObject* parent = nullptr);

    const std::optional<LegalPage>& page() const { return page_; }
    // Whether a page can be opened at all: the site is configured.
    bool canOpen() const { return root_.has_value(); }
    // A page opens it, then the choice goes back to none.
    void setPage(std::optional<LegalPage> page);

private:
    BrowserOpener& browser_;
    std::optional<QUrl> root_;
    std::optional<LegalPage> page_;
};

class LegalFooter final : public QWidget {
    Q_OBJECT

public:
    // intro: a line above the links; none shows the links alone. Without a configured site the links are off
    // and say why.
    LegalFooter(LegalPagePresenter& presenter, std::optional<QString> intro, QWidget* parent = nullptr);

    static QString continuingIntro(); // "En continuant, vous acceptez nos"
    static QString unconfiguredText();
};

} // namespace tavrelo
