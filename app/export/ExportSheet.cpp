/*
 * Builds the export sheet's rows from a few fields and turns each press into a call to one of the
 * makers. A press changes the fields, then rebuild throws the rows away and makes them again from
 * those fields, so no widget has to be kept in step by hand. The two images and the USDZ model are
 * made during the press. The PDF and the link are answered through a callback, with a flag that
 * blocks a second press until the answer comes. Changes to the project or the signed-in user lead
 * to the same rebuild.
 */
#include "export/ExportSheet.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "AccountStore.hpp"
#include "export/MediaExports.hpp"
#include "export/ProjectPdf.hpp"
#include "store/EditorStore.hpp"
#include "ui/ShareButton.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"
#include "ui/UrlOpener.hpp"

namespace tavrelo {

namespace {

// The key ties a row together: it finds the prepared file and the failure in their maps, ends the
// object names of the row's controls and tells prepare which maker to call.
struct FileKind {
    const char* key;
    const char* title;
    const char* symbol;
};

// Rows appear in this order. A new key also needs its own case in prepare, where a key other than
// the two images goes to the USDZ maker.
constexpr FileKind fileKinds[] = {
    {"pdf", "PDF du projet", "doc.richtext"},
    {"png", "Image du plan", "photo"},
    {"png3d", "Image de la vue 3D", "cube"},
    {"usdz", "Maquette 3D (USDZ)", "arkit"},
};

// The label has no parent yet; the layout it is added to hands it to its widget, which then owns
// it.
QLabel* caption(const QString& text, int pixels, const QColor& colour) {
    auto* label = new QLabel(text);
    // Failure texts and links come from elsewhere, so a "<" in them has to be shown as written and
    // not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(textFont(pixels, TextWeight::regular));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// A failure in place, under what failed: the warning symbol and the text in red at the footnote size.
QWidget* failureLine(const QString& text, const QString& name) {
    // Resolved once so that the symbol and the words have exactly the same red.
    const QColor red = Theme::red().resolved();
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    auto* icon = new QLabel;
    icon->setPixmap(symbolIcon("exclamationmark.triangle", red, 14).pixmap(14, 14));
    line->addWidget(icon, 0, Qt::AlignTop);
    QLabel* words = caption(text, pixelSize(TextStyle::footnote), red);
    // This name is the same in every failure line; only the row's name tells them apart, so a
    // search has to find the row first.
    words->setObjectName(QStringLiteral("echec-texte"));
    line->addWidget(words, 1);
    return row;
}

QString notPrepared() { return QStringLiteral("Ce fichier n'a pas pu être préparé."); }

QLabel* header(const QString& text) {
    auto* label = caption(text, pixelSize(TextStyle::footnote), Theme::inkSecondary().resolved());
    label->setFont(textFont(pixelSize(TextStyle::footnote), TextWeight::semibold));
    return label;
}

} // namespace

// Fills in the makers used outside tests. Each takes the store at the time of the call, so the set
// itself holds no reference to one.
ExportMakers ExportMakers::program() {
    ExportMakers makers;
    makers.projectPDF = [](EditorStore& store, std::function<void(MadeFile)> done) {
        // Made on the main thread once the press has been drawn, so the progress shows first.
        QPointer<EditorStore> guard(&store);
        // The store is also the timer's context: if it is destroyed before the timer fires, the
        // call is dropped and done is not run.
        QTimer::singleShot(0, &store, [guard, done = std::move(done)] { done(guard ? Export::projectPDF(*guard) : MadeFile()); });
    };
    makers.planImage = [](EditorStore& store) { return Export::planImage(store); };
    makers.image3D = [](EditorStore& store) { return Export::image3D(store); };
    makers.usdz = [](EditorStore& store) { return Export::usdz(store); };
    makers.share = [](EditorStore& store, const std::string& owner,
                      std::function<void(std::optional<std::string>, std::optional<std::string>)> done) {
        store.shareCurrentProject(owner, std::move(done));
    };
    return makers;
}

// The store and the account are kept by reference and have to outlive the sheet.
ExportSheet::ExportSheet(EditorStore& store, AccountStore& account, ExportMakers makers, QWidget* parent)
    : QWidget(parent), store_(store), account_(account), makers_(std::move(makers)) {
    setObjectName(QStringLiteral("export"));
    // The sheet chrome around it shows the title and its "Fermer" button.
    setWindowTitle(QStringLiteral("Exporter et partager"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(14);
    auto* body = new QWidget;
    content_ = new QVBoxLayout(body);
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(8);
    column->addWidget(body);
    column->addStretch(1);
    connect(&store_, &EditorStore::projectChanged, this, &ExportSheet::rebuild);
    connect(&account_, &AccountStore::userChanged, this, &ExportSheet::rebuild);
    // The first rows are made here, since no signal has been sent yet; content_ has to exist by
    // now.
    rebuild();
}

// The kind must be a key of fileKinds, because the entry found is used without a test for null.
// The row has one of two shapes: a share control once the file is there, or a button that prepares
// it.
QWidget* ExportSheet::fileRow(const std::string& kind) {
    const FileKind* entry = nullptr;
    for (const FileKind& candidate : fileKinds) {
        if (kind == candidate.key) entry = &candidate;
    }
    const QString title = QString::fromUtf8(entry->title);
    auto* row = new QWidget;
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    column->addLayout(line);
    const auto failed = fileFailures_.find(kind);
    // The failure goes into the outer column, after the horizontal line already placed there, so
    // it lies under the button although the line is filled later.
    if (failed != fileFailures_.end())
        column->addWidget(failureLine(failed->second, QStringLiteral("echec-") + QString::fromStdString(kind)));
    const auto prepared = files_.find(kind);
    // A prepared file ends the row here, so the button that prepares it is no longer offered.
    if (prepared != files_.end()) {
        auto* shareButton = new ShareButton(title);
        shareButton->setObjectName(QStringLiteral("partager-") + QString::fromStdString(kind));
        shareButton->setFile(QString::fromStdString(prepared->second.string()));
        line->addWidget(shareButton);
        line->addWidget(caption(title, pixelSize(TextStyle::body), Theme::ink().resolved()), 1);
        return row;
    }
    auto* button = new QPushButton(symbolIcon(entry->symbol, Theme::accent().resolved(), 16), title);
    button->setObjectName(QStringLiteral("preparer-") + QString::fromStdString(kind));
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; }"));
    line->addWidget(button, 1);
    if (kind == "pdf") {
        button->setEnabled(!isPreparingPDF_);
        if (isPreparingPDF_) {
            auto* progress = new QProgressBar;
            // An empty range makes the bar show activity without a percentage, as the PDF maker
            // reports no progress.
            progress->setRange(0, 0);
            progress->setFixedWidth(60);
            progress->setTextVisible(false);
            line->addWidget(progress);
        }
        connect(button, &QPushButton::clicked, this, &ExportSheet::preparePDF);
    } else {
        // The kind is captured by copy because the string passed in is gone once the row is built.
        // While prepare runs, its argument refers to that copy, which lives as long as the button;
        // rebuild's delayed deletion keeps it valid to the end.
        connect(button, &QPushButton::clicked, this, [this, kind] { prepare(kind); });
    }
    return row;
}

// Two independent parts: the link, shown to anyone when one is known, and the button that creates
// or updates it, shown only to a signed-in user. Signed out with a link, one can still share it
// but not update it.
QWidget* ExportSheet::linkSection() {
    auto* section = new QWidget;
    auto* lines = new QVBoxLayout(section);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    const std::optional<std::string> storeLink = store_.shareURL();
    // The link answered to this sheet comes before the store's, which serves for a project shared
    // earlier.
    const std::optional<QUrl> known = link_ ? link_ : storeLink ? std::optional<QUrl>(QUrl(QString::fromStdString(*storeLink)))
                                                                 : std::nullopt;
    if (known) {
        const QString title = QStringLiteral("Partager le lien");
        auto* shareLink = new ShareButton(title, nullptr, "link");
        shareLink->setObjectName(QStringLiteral("partager-lien"));
        shareLink->setLink(*known);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        row->addWidget(shareLink);
        row->addWidget(caption(title, pixelSize(TextStyle::body), Theme::ink().resolved()), 1);
        lines->addLayout(row);
        QLabel* address = caption(known->toString(), pixelSize(TextStyle::footnote), Theme::inkSecondary().resolved());
        address->setObjectName(QStringLiteral("lien-texte"));
        address->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(address);
    }
    if (account_.user()) {
        auto* button = new QPushButton;
        // The name follows the store's link alone and stays put while sharing runs; only the text
        // and the enabled state change then.
        button->setObjectName(storeLink ? QStringLiteral("mettre-a-jour-lien") : QStringLiteral("creer-lien"));
        // The order of the cases matters: a running request hides the others, then a missing link
        // asks for creation. "Lien mis à jour" needs both a link and a finished update.
        if (isSharing_) {
            button->setText(QStringLiteral("…"));
        } else if (!storeLink) {
            button->setIcon(symbolIcon("link.badge.plus", Theme::accent().resolved(), 16));
            button->setText(QStringLiteral("Créer un lien de partage"));
        } else if (updated_) {
            button->setIcon(symbolIcon("checkmark", Theme::accent().resolved(), 16));
            button->setText(QStringLiteral("Lien mis à jour"));
        } else {
            button->setIcon(symbolIcon("arrow.triangle.2.circlepath", Theme::accent().resolved(), 16));
            button->setText(QStringLiteral("Mettre à jour le plan partagé"));
        }
        button->setEnabled(!isSharing_);
        connect(button, &QPushButton::clicked, this, &ExportSheet::share);
        lines->addWidget(button);
    } else if (!storeLink) {
        lines->addWidget(caption(QStringLiteral("Connectez-vous à votre compte pour créer un lien de partage."),
                                 pixelSize(TextStyle::body), Theme::inkSecondary().resolved()));
    }
    if (failure_) lines->addWidget(failureLine(*failure_, QStringLiteral("export-echec")));
    return section;
}

// Everything shown is derived from the fields, so dropping the rows loses nothing. It must run
// after each change to those fields, or the sheet keeps showing the old state.
void ExportSheet::rebuild() {
    // The old rows go once the event loop runs again: the button that asked for the rebuild may be among them.
    while (QLayoutItem* item = content_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            // Detaching takes the old row out of the sheet at once, so a search by object name
            // finds only the new one even while the old one awaits deletion.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt gives up ownership of the item, and deleting it doesn't delete its widget. Plain
        // spacing has no widget, only the item.
        delete item;
    }
    content_->addWidget(header(QStringLiteral("Fichiers")));
    for (const FileKind& kind : fileKinds) content_->addWidget(fileRow(kind.key));
    content_->addWidget(caption(QStringLiteral("Le PDF du projet réunit les vues 3D de la maison et le plan de chaque niveau."),
                                pixelSize(TextStyle::caption), Theme::inkSecondary().resolved()));
    content_->addWidget(caption(QStringLiteral("La maquette USDZ s'ouvre en réalité augmentée sur iPhone et iPad."),
                                pixelSize(TextStyle::caption), Theme::inkSecondary().resolved()));
    content_->addSpacing(10);
    content_->addWidget(header(QStringLiteral("Lien de partage")));
    content_->addWidget(linkSection());
    content_->addWidget(caption(QStringLiteral("Le lien ouvre une copie du plan, consultable dans un navigateur par toute "
                                               "personne qui le reçoit. La copie ne suit pas vos modifications toute seule "
                                               ": touchez « Mettre à jour le plan partagé » pour l'actualiser, le lien "
                                               "reste le même."),
                                pixelSize(TextStyle::caption), Theme::inkSecondary().resolved()));
}

// Runs the maker to its end before returning, so the row already shows its result after the press.
// The PDF has its own path through preparePDF.
void ExportSheet::prepare(const std::string& kind) {
    const auto& maker = kind == "png" ? makers_.planImage : kind == "png3d" ? makers_.image3D : makers_.usdz;
    // The earlier failure goes before the new attempt, so a success leaves no message under the
    // row.
    fileFailures_.erase(kind);
    // A maker that was not set counts as a failed preparation.
    const ExportMakers::MadeFile made = maker ? maker(store_) : std::nullopt;
    if (made) files_[kind] = *made;
    else fileFailures_[kind] = notPrepared();
    rebuild();
}

// Works in two steps: the flag and a rebuild show the progress, then the maker's answer clears the
// flag and rebuilds again. The flag also turns away calls that don't come from the disabled
// button.
void ExportSheet::preparePDF() {
    if (isPreparingPDF_) return;
    isPreparingPDF_ = true;
    fileFailures_.erase("pdf");
    rebuild();
    // The answer may come after the sheet is closed; the pointer is null by then and the result is
    // dropped.
    QPointer<ExportSheet> self(this);
    makers_.projectPDF(store_, [self](ExportMakers::MadeFile made) {
        if (!self) return;
        self->isPreparingPDF_ = false;
        if (made) self->files_["pdf"] = *made;
        else self->fileFailures_["pdf"] = notPrepared();
        self->rebuild();
    });
}

// Needs a signed-in user, whose id becomes the owner of the shared copy. Like the PDF it shows the
// waiting state first and finishes in the callback.
void ExportSheet::share() {
    if (isSharing_ || !account_.user()) return;
    const std::string owner = account_.user()->id.toStdString();
    isSharing_ = true;
    failure_.reset();
    // Read before publishing, because afterwards the store has a link in either case. A first
    // creation gives false, so the button then offers an update; a later run gives true, and the
    // button reports the link as updated.
    const bool hadLink = store_.shareURL().has_value();
    rebuild();
    QPointer<ExportSheet> self(this);
    makers_.share(store_, owner, [self, hadLink](std::optional<std::string> link, std::optional<std::string> failure) {
        if (!self) return;
        self->isSharing_ = false;
        if (link) {
            self->link_ = QUrl(QString::fromStdString(*link));
            self->updated_ = hadLink;
        } else {
            // The link and the updated state are left alone, so a link shared earlier stays on
            // offer under the failure. Without a reason the text ends after the colon.
            self->failure_ = QStringLiteral("Le lien n'a pas pu être créé : ") + QString::fromStdString(failure.value_or(""));
        }
        self->rebuild();
    });
}

} // namespace tavrelo
