/*
 * Shows the built-in pack, the packs offered by an online catalogue and the installed packs that
 * the catalogue does not list. The first show triggers load(), whose answer sets state_ and
 * entries_; download() sets busy_ and failure_. These changes lead to rebuild(), which throws the
 * rows away and makes them again from those members and from store_.packs(), so no row is updated
 * in place. The store's packsChanged signal leads there too, so the list also follows pack changes
 * made elsewhere.
 */
#include "library/OnlineLibraryView.hpp"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "catalog/Catalog.hpp"
#include "catalog/PackFolder.hpp"
#include "core/Localization.hpp"
#include "library/CatalogClient.hpp"
#include "library/PaintedButton.hpp"
#include "store/EditorStore.hpp"
#include "ui/PlainText.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

QString countText(std::int64_t count) {
    return QCoreApplication::translate("OnlineLibrary", "%1 objets").arg(QString::number(count));
}

QString nameOr(const LocalizedNames& names, const std::string& language, const QString& fallback) {
    const auto name = Localization::localizedName(names, language);
    // The fallback is used when the lookup returns no name; callers pass the pack id, or a fixed
    // word for the built-in pack.
    return name ? QString::fromStdString(*name) : fallback;
}

void setColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QLabel* secondaryText(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent);
    label->setWordWrap(true);
    setColor(label, Theme::inkSecondary().resolved());
    return label;
}

QLabel* header(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent);
    label->setFont(textFont(TextStyle::footnote, TextWeight::semibold));
    label->setContentsMargins(4, 12, 4, 0);
    setColor(label, Theme::inkSecondary().resolved());
    return label;
}

// A row of the list: two lines on the left, a trailing control on the right.
QWidget* listRow(const QString& title, const QString& detail, QWidget* trailing, QWidget* parent) {
    auto* row = new QWidget(parent);
    // A plain widget does not paint its palette's Window colour unless auto-fill is on.
    row->setAutoFillBackground(true);
    QPalette palette = row->palette();
    palette.setColor(QPalette::Window, Theme::surface().resolved());
    row->setPalette(palette);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 8, 14, 8);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    // The names come from the catalogue server: shown as written, never read as rich text.
    auto* first = new QLabel(title, row);
    first->setTextFormat(Qt::PlainText);
    first->setFont(textFont(TextStyle::body));
    auto* second = new QLabel(detail, row);
    second->setTextFormat(Qt::PlainText);
    second->setFont(textFont(TextStyle::caption));
    setColor(second, Theme::inkSecondary().resolved());
    lines->addWidget(first);
    lines->addWidget(second);
    layout->addLayout(lines, 1);
    if (trailing) {
        // The control may have been made with another parent; moving it into the row ties its
        // lifetime to the row, so deleting the row removes it too.
        trailing->setParent(row);
        layout->addWidget(trailing);
    }
    return row;
}

QWidget* spinner(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("chargement"));
    bar->setRange(0, 0); // turns until it is removed
    bar->setTextVisible(false);
    bar->setFixedSize(60, 6);
    return bar;
}

} // namespace

// The store is held by reference and must outlive the view. A null `network` selects the client's
// shared manager; a caller's own manager must outlive the view as well.
OnlineLibraryView::OnlineLibraryView(EditorStore& store, std::optional<QUrl> catalogURL, QWidget* parent,
                                     QNetworkAccessManager* network)
    : QWidget(parent), store_(store), catalogURL_(std::move(catalogURL)),
      network_(network ? *network : CatalogClient::sharedNetwork()) {
    setObjectName(QStringLiteral("bibliotheque-en-ligne-ecran"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    list_ = new QVBoxLayout(page);
    list_->setContentsMargins(16, 8, 16, 16);
    list_->setSpacing(1);
    scroll->setWidget(page);
    page->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    connect(&store_, &EditorStore::packsChanged, this, &OnlineLibraryView::rebuild);
    // Fills the list at once, so the built-in pack is there before load() has run.
    rebuild();
}

OnlineLibraryView::~OnlineLibraryView() = default;

void OnlineLibraryView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    load();
}

void OnlineLibraryView::load() {
    // Showing the view again does not repeat the request: the flag is set before the fetch and not
    // cleared here, whatever the answer.
    if (loadStarted_) return;
    loadStarted_ = true;
    if (!catalogURL_) {
        state_ = LoadState::unavailable;
        rebuild();
        return;
    }
    CatalogClient::fetchCatalog(network_, *catalogURL_, this, [this](CatalogClient::IndexAnswer answer) {
        // The answer is a variant: a vector of entries means success, and any other alternative is
        // treated as offline.
        if (auto* entries = std::get_if<std::vector<CatalogEntry>>(&answer)) {
            entries_ = std::move(*entries);
            state_ = LoadState::loaded;
        } else {
            state_ = LoadState::offline; // the reason is not shown
        }
        rebuild();
    });
}

void OnlineLibraryView::download(const CatalogEntry& entry) {
    // Marking the entry busy and rebuilding turns its button into a spinner, which also keeps it
    // from being pressed twice. The old failure message goes at the same time.
    busy_ = entry.id;
    failure_.reset();
    // `entry` may live in the handler of the button that was clicked, and this call replaces that
    // button. The old rows therefore have to survive until the handler returns, as `entry` is used
    // again below.
    rebuild();
    if (!catalogURL_) return;
    // The download is bound to the store, not to this screen: it finishes and imports when the screen has gone.
    QPointer<OnlineLibraryView> screen(this);
    QPointer<EditorStore> store(&store_);
    // An empty text reports success.
    const auto report = [screen](const QString& failure) {
        if (!screen) return;
        if (!failure.isEmpty()) screen->failure_ = failure;
        screen->busy_.reset();
        screen->rebuild();
    };
    const QString prefix = QCoreApplication::translate("OnlineLibrary", "Le téléchargement a échoué : ");
    CatalogClient::downloadPack(network_, *catalogURL_, entry, &store_,
                                [store, report, prefix](CatalogClient::PackAnswer answer) {
                                    if (auto* failure = std::get_if<CatalogClient::Failure>(&answer)) {
                                        report(prefix + failure->description);
                                        return;
                                    }
                                    if (!store) return;
                                    const QByteArray& bytes = std::get<QByteArray>(answer);
                                    try {
                                        // The string_view borrows the bytes held in `answer`, so
                                        // it makes no copy. A PackImportError thrown here is
                                        // turned into a message, and its text reaches the screen
                                        // behind the same prefix as a failed download.
                                        store->importPack(std::string_view(bytes.constData(), size_t(bytes.size())));
                                    } catch (const PackImportError& error) {
                                        report(prefix + QString::fromStdString(error.what()));
                                        return;
                                    }
                                    // Clears busy_ after the import, so a rebuild triggered while
                                    // importing still shows the spinner and this last one shows
                                    // the button for the new state.
                                    report(QString());
                                });
}

QWidget* OnlineLibraryView::entryRow(const CatalogEntry& entry, QWidget* parent) {
    const std::string language = store_.catalogLanguageCode();
    // SI units count in thousands: 2,500,000 bytes is shown as 2.5 megabytes, in the locale's own
    // form.
    const QString detail = countText(entry.count) + QStringLiteral(" · ") +
                           QLocale().formattedDataSize(entry.bytes, 1, QLocale::DataSizeSIFormat);
    QWidget* trailing = nullptr;
    if (busy_ == entry.id) {
        trailing = spinner(parent);
    } else {
        // The state is worked out against the installed packs: up to date offers removal, outdated
        // an update, anything else a download.
        const CatalogEntry::State state = entry.state(store_.packs());
        if (state == CatalogEntry::State::upToDate) {
            auto* remove = new QPushButton(tr("Supprimer"), parent);
            setColor(remove, Theme::red().resolved());
            remove->setProperty("destructive", true);
            connect(remove, &QPushButton::clicked, this, [this, id = entry.id] { store_.deletePack(id); });
            trailing = remove;
        } else {
            auto* fetch = new QPushButton(state == CatalogEntry::State::outdated ? tr("Mettre à jour") : tr("Télécharger"),
                                          parent);
            fetch->setObjectName(QStringLiteral("telecharger-") + QString::fromStdString(entry.id));
            // Captures a copy of the entry, because the button can outlast the reference it was
            // built from.
            connect(fetch, &QPushButton::clicked, this, [this, entry] { download(entry); });
            trailing = fetch;
        }
    }
    QWidget* row = listRow(nameOr(entry.names, language, QString::fromStdString(entry.id)), detail, trailing, parent);
    row->setProperty("entryId", QString::fromStdString(entry.id));
    return row;
}

void OnlineLibraryView::rebuild() {
    clearLayoutLater(list_);
    QWidget* page = list_->parentWidget();
    const std::string language = store_.catalogLanguageCode();

    const CatalogPack& bundled = Catalog::bundledPack();
    auto* included = secondaryText(tr("Inclus"), page);
    QWidget* builtIn = listRow(nameOr(bundled.names, language, QStringLiteral("Maison")),
                               countText(std::int64_t(Catalog::allItems().size())), included, page);
    builtIn->setObjectName(QStringLiteral("pack-integre"));
    list_->addWidget(builtIn);

    list_->addWidget(header(tr("Packs en ligne"), page));
    switch (state_) {
    case LoadState::loading: list_->addWidget(spinner(page)); break;
    case LoadState::offline:
        list_->addWidget(secondaryText(
            tr("Impossible de joindre la bibliothèque. Les packs déjà téléchargés restent utilisables hors ligne."), page));
        break;
    case LoadState::unavailable:
        list_->addWidget(secondaryText(tr("La bibliothèque en ligne n'est pas encore ouverte."), page));
        break;
    case LoadState::loaded:
        for (const CatalogEntry& entry : entries_) list_->addWidget(entryRow(entry, page));
        break;
    }
    if (failure_) {
        // The failure quotes the pack or the server: shown as it is.
        QLabel* message = plainLabel(*failure_, page);
        message->setObjectName(QStringLiteral("echec-telechargement"));
        message->setWordWrap(true);
        setColor(message, Theme::red().resolved());
        list_->addWidget(message);
    }

    // With no catalogue loaded entries_ is empty, so the installed packs all land here and remain
    // removable offline. The pointers lead into the store's packs and are used within this call
    // alone.
    std::vector<const CatalogPack*> device;
    for (const CatalogPack& pack : store_.packs()) {
        const bool listed = std::any_of(entries_.begin(), entries_.end(),
                                        [&](const CatalogEntry& entry) { return entry.id == pack.id; });
        if (!listed) device.push_back(&pack);
    }
    // Held back while loading, because it is not yet known which packs the catalogue lists.
    if (!device.empty() && state_ != LoadState::loading) {
        auto* heading = header(tr("Sur cet appareil"), page);
        heading->setObjectName(QStringLiteral("sur-cet-appareil"));
        list_->addWidget(heading);
        for (const CatalogPack* pack : device) {
            auto* remove = new QPushButton(tr("Supprimer"), page);
            setColor(remove, Theme::red().resolved());
            remove->setObjectName(QStringLiteral("supprimer-") + QString::fromStdString(pack->id));
            // The id is copied, since the pointer may no longer be valid once the store's packs
            // change.
            connect(remove, &QPushButton::clicked, this, [this, id = pack->id] { store_.deletePack(id); });
            QWidget* row = listRow(nameOr(pack->names, language, QString::fromStdString(pack->id)),
                                   countText(std::int64_t(pack->items.size())), remove, page);
            row->setProperty("packId", QString::fromStdString(pack->id));
            list_->addWidget(row);
        }
    }
    // Keeps the rows at the top when the list is shorter than the view.
    list_->addStretch(1);
}

} // namespace tavrelo
