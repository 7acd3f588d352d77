#pragma once
// The account sheet: the sign-in page while nobody is signed in (the Google button, the e-mail row, the error,
// the legal links), the signed-in page with the profile card, the online state of the open project and the
// sign-out, and the e-mail page pushed over the sign-in page. It only shows the account store and routes
// between its pages; the sign-in work is the account store's.

#include <QUrl>
#include <functional>
#include <optional>
#include <string>

#include "ui/SheetChrome.hpp"

class QLabel;
class QStackedWidget;

namespace tavrelo {

class AccountStore;
class BrowserOpener;
class EditorStore;
class IdentityClient;
class LegalPagePresenter;

// The avatar letter: the first character of the shown name, upper-cased; the shown name is the label, or
// "Compte sans nom" when it is empty.
QString accountDisplayName(const QString& label);
QString avatarLetter(const QString& displayName);

// The cloud line's symbol and text for a status; the failed text carries the message after its colon.
struct CloudLine {
    std::string symbol; // empty: a small spinner
    bool alarming = false;
    QString text;
};
CloudLine cloudLine(const struct CloudStatus& status);

class AccountSheet final : public SheetChrome {
    Q_OBJECT

public:
    enum class SignInPage { email, phone };

    struct Services {
        AccountStore& account;
        EditorStore& store;
        IdentityClient& identity; // signs out
        BrowserOpener& browser;   // the legal pages
        std::optional<QUrl> webSiteRoot;
    };
    AccountSheet(Services services, std::function<void()> dismiss, QWidget* parent = nullptr);
    ~AccountSheet() override;

    const std::optional<SignInPage>& page() const { return page_; }
    void setPage(std::optional<SignInPage> page);
    // The root page in force: the sign-in page or the signed-in page.
    QWidget* rootPage() const;
    QWidget* signInPage() const { return signIn_; }
    QWidget* signedInPage() const { return signedIn_; }
    LegalPagePresenter& legal() const { return *legal_; }

    // Signs out through the identity client; a failure becomes the account store's error.
    void signOut();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void followUser();

    Services services_;
    LegalPagePresenter* legal_;
    QStackedWidget* pages_;
    QWidget* signIn_;
    QWidget* signedIn_;
    std::optional<SignInPage> page_;
    std::optional<QString> shownUserId_;
    bool shownOnce_ = false;
};

} // namespace tavrelo
