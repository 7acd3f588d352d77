/*
 * Builds the options page as three groups of controls: the connector address, opening a plan by
 * its code or link, and exchanging a notice and a JSON description with another assistant. The
 * action methods change a few state fields (`copied_`, `failure_`, `noticeFailure_`, `isLoading_`)
 * and then call `refresh()`, which derives the state-dependent labels, icons and enabled flags
 * from them. Creating a project reads the store's report straight after the call, while opening a
 * plan waits for `aiReportChanged`; both end in `finishAction()`. An error report moves from the
 * store to the page, and a successful one runs the `onDone_` callback.
 */
#include "AIOptionsView.hpp"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ChatControls.hpp"
#include "store/EditorStore.hpp"
#include "store/ShareLinks.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {
namespace {

// Looks the string up under the "AIOptionsView" context. With no translation installed, Qt returns
// the French source text itself.
QString text(const char* french) {
    return QCoreApplication::translate("AIOptionsView", french);
}

QLabel* styledLabel(const QString& content, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(content, parent);
    // Qt would otherwise guess the format and could render an address or message that looks like
    // markup as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    // The colour is set on a copy of the palette, so it takes effect only once the copy is handed
    // back to the label.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

void putOnClipboard(const QString& content) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(content);
}

} // namespace

// Widgets are made first, then the store is connected, and `refresh()` comes last because it
// dereferences every widget pointer the class holds. Widgets created without a parent get one when
// they are added to a layout or set on the scroll area.
AIOptionsView::AIOptionsView(EditorStore& store, const Backend& backend, std::function<void()> onDone,
                             QWidget* parent)
    : QWidget(parent), store_(store), backend_(backend), onDone_(std::move(onDone)) {
    setObjectName(QStringLiteral("options-ia-page"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* form = new FilledPanel(Theme::background());
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(18);
    scroll->setWidget(form);

    column->addWidget(
        section({},
                {styledLabel(text("Demandez à Claude, ou à une autre IA, de dessiner une maison ou un "
                                  "appartement. Le plan s'ouvre ici avec ses murs, ses portes, ses "
                                  "fenêtres, ses meubles et sa vue 3D."),
                             textFont(TextStyle::subheadline), Theme::ink().resolved(), nullptr)},
                {}));

    failureRow_ = new SymbolLabel("exclamationmark.triangle", QString(), textFont(TextStyle::body),
                                  Theme::red().resolved());
    failureRow_->setObjectName(QStringLiteral("erreur-ia"));
    // The whole section is kept, not just its row, so that hiding it removes the card as well and
    // leaves no empty panel at the top.
    failureSection_ = section({}, {failureRow_}, {});
    column->addWidget(failureSection_);

    auto* connectorRow = new QWidget;
    auto* connectorLayout = new QVBoxLayout(connectorRow);
    connectorLayout->setContentsMargins(0, 0, 0, 0);
    connectorLayout->setSpacing(2);
    connectorLayout->addWidget(styledLabel(text("Adresse du connecteur"), textFont(TextStyle::body),
                                           Theme::ink().resolved(), connectorRow));
    connector_ =
        styledLabel(QString(), textFont(TextStyle::footnote), Theme::inkSecondary().resolved(), connectorRow);
    connector_->setObjectName(QStringLiteral("adresse-connecteur"));
    connector_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connectorLayout->addWidget(connector_);
    // No text or icon is set here: `refresh()` supplies both, since they change once the address
    // has been copied. The same goes for the notice button.
    copyAddress_ = rowButton(QStringLiteral("copier-connecteur"), [this] { copyConnectorAddress(); });
    column->addWidget(
        section(text("Avec Claude"), {connectorRow, copyAddress_},
                text("Dans Claude, ajoutez un connecteur personnalisé avec cette adresse, puis demandez "
                     "par exemple : « Construis-moi un appartement T3 de 65 m² ». Claude vous donne un "
                     "lien et un code.")));

    code_ = new QLineEdit;
    code_->setObjectName(QStringLiteral("code-plan"));
    code_->setPlaceholderText(text("Code ou lien du plan"));
    // The field has no visible label of its own, so assistive tools are given the placeholder as
    // its name.
    code_->setAccessibleName(code_->placeholderText());
    code_->setFont(textFont(TextStyle::body));
    // From here on, any change of text runs `refresh()`, which also uses widgets created further
    // down. Giving the field an initial text before the constructor's end would therefore reach
    // null pointers.
    connect(code_, &QLineEdit::textChanged, this, &AIOptionsView::refresh);
    open_ = rowButton(QStringLiteral("ouvrir-plan"), [this] { openPlan(); });
    open_->setIcon(symbolIcon("arrow.down.circle", Theme::accent().resolved(), 16));
    column->addWidget(section(text("Ouvrir un plan créé par une IA"), {code_, open_}, {}));

    copyNotice_ = rowButton(QStringLiteral("copier-notice"), [this] { copyNotice(); });
    // Why the notice is not copied: no server to ask, or its answer did not come.
    noticeProblem_ = new SymbolLabel("exclamationmark.triangle", QString(), textFont(TextStyle::footnote),
                                     Theme::red().resolved());
    noticeProblem_->setObjectName(QStringLiteral("erreur-notice"));
    description_ = new QPlainTextEdit;
    description_->setObjectName(QStringLiteral("description-ia"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(pixelSize(TextStyle::footnote));
    description_->setFont(mono);
    description_->setMinimumHeight(120);
    connect(description_, &QPlainTextEdit::textChanged, this, &AIOptionsView::refresh);
    auto* paste = rowButton(QStringLiteral("coller-description"), [this] { pasteDescription(); });
    paste->setText(text("Coller"));
    paste->setIcon(symbolIcon("doc.on.clipboard", Theme::accent().resolved(), 16));
    create_ = rowButton(QStringLiteral("creer-depuis-description"), [this] { createProject(); });
    create_->setText(text("Créer le projet"));
    create_->setIcon(symbolIcon("hammer", Theme::accent().resolved(), 16));
    column->addWidget(
        section(text("Avec une autre IA"), {copyNotice_, noticeProblem_, description_, paste, create_},
                text("Collez la notice dans une conversation avec l'IA de votre choix, décrivez le "
                     "logement voulu, puis collez ici le JSON qu'elle renvoie.")));
    column->addStretch(1);

    // Reacts only while a plan opening is pending and a report is present, so reports caused by
    // other actions are ignored. `opening_` is cleared before `finishAction()`, which empties the
    // store's report on an error; a signal raised by that change then finds nothing pending.
    connect(&store_, &EditorStore::aiReportChanged, this, [this] {
        if (!opening_ || !store_.aiReport()) return;
        opening_ = false;
        isLoading_ = false;
        finishAction();
        refresh();
    });
    refresh();
}

// Stacks an optional upper-cased header, a card holding the rows, and an optional footer. An empty
// header or footer creates no label, so it takes no spacing either. Adding the rows to the card's
// layout makes the card their parent, which then deletes them.
QWidget* AIOptionsView::section(const QString& header, const std::vector<QWidget*>& rows,
                                const QString& footer) {
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (!header.isEmpty())
        layout->addWidget(styledLabel(header.toUpper(), textFont(TextStyle::footnote),
                                      Theme::inkSecondary().resolved(), block));
    auto* card = new FilledPanel(Theme::surface(), 10, block);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(14, 10, 14, 10);
    cardLayout->setSpacing(10);
    for (QWidget* row : rows) cardLayout->addWidget(row);
    layout->addWidget(card);
    if (!footer.isEmpty())
        layout->addWidget(
            styledLabel(footer, textFont(TextStyle::footnote), Theme::inkSecondary().resolved(), block));
    return block;
}

// Makes a flat, left-aligned button that looks like a list row. The identifier becomes the object
// name by which the tests find it. Colours are resolved once here, including the one for the
// disabled state.
QPushButton* AIOptionsView::rowButton(const QString& identifier, std::function<void()> action) {
    auto* button = new QPushButton;
    button->setObjectName(identifier);
    button->setFont(textFont(TextStyle::body));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; text-align: left;"
                       " padding: 4px 0; } QPushButton:disabled { color: %2; }")
            .arg(Theme::accent().resolved().name(), Theme::inkSecondary().resolved().name()));
    // The lambda takes no parameter, so the checked flag carried by `clicked` is dropped and the
    // action can be a plain `void()` function.
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    return button;
}

QString AIOptionsView::connectorAddress() const {
    if (!backend_.config.serverURL) return {};
    return backendAddress(*backend_.config.serverURL, QStringLiteral("mcp")).toString();
}

QString AIOptionsView::unconfiguredText() {
    return text("Le serveur de l'assistant n'est pas configuré sur cet ordinateur.");
}

void AIOptionsView::copyConnectorAddress() {
    const QString address = connectorAddress();
    if (address.isEmpty()) return; // nothing to copy: the button says so by being off
    putOnClipboard(address);
    // One field records the latest copy, so the two buttons never both claim one: copying the
    // address after the notice turns the notice button's label back to "Copier la notice pour une
    // IA".
    copied_ = QStringLiteral("connecteur");
    refresh();
}

// Starts the opening and returns; the result arrives through the `aiReportChanged` connection made
// in the constructor. A second call while one is loading does nothing.
void AIOptionsView::openPlan() {
    if (isLoading_) return;
    isLoading_ = true;
    // Both flags are set before the store is called, so a report made during the call itself would
    // still be recognised as this opening's.
    opening_ = true;
    refresh();
    // The text goes to the store as typed, link included. `refresh()` extracts a code from it only
    // to decide whether the button is enabled.
    store_.openSharedPlan(code_->text().toStdString());
}

void AIOptionsView::copyNotice() {
    if (!backend_.config.serverURL) return;
    // Clearing the earlier problem and refreshing before the fetch removes the old message as soon
    // as a new try starts, not when its answer comes.
    noticeFailure_.reset();
    refresh();
    fetchPlanFormat(backend_, this, [this](std::variant<QString, PlanFormatError> result) {
        const auto* format = std::get_if<QString>(&result);
        if (!format) { // nothing copied, and the label stays as it was
            noticeFailure_ = text("La notice n'a pas pu être chargée. Vérifiez votre connexion.");
            return refresh();
        }
        // The clipboard receives the instruction sentence, a blank line and the fetched format as
        // one text, ready to paste into a conversation.
        putOnClipboard(
            text("Écris la description d'un logement au format JSON ci-dessous, sans autre texte, pour "
                 "que je la colle dans l'app Fidrel3D.") +
            QStringLiteral("\n\n") + *format);
        copied_ = QStringLiteral("notice");
        refresh();
    });
}

// Replaces the whole description, not just a selection. Setting the text emits `textChanged`,
// which runs `refresh()` and so updates the create button. A clipboard without text leaves the
// description untouched.
void AIOptionsView::pasteDescription() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return;
    description_->setPlainText(data->text());
}

// Trimming serves only the emptiness test; the store gets the text unaltered. `opening_` is not
// set here, so the signal handler leaves this report alone and `finishAction()` reads it directly
// after the call.
void AIOptionsView::createProject() {
    if (description_->toPlainText().trimmed().isEmpty()) return;
    store_.createProjectFromPlanSpec(description_->toPlainText().toStdString());
    finishAction();
    refresh();
}

// Shared end of opening and creating. Without a report it does nothing; with a successful one it
// leaves the report in the store and calls `onDone_` if one was given.
void AIOptionsView::finishAction() {
    const auto& report = store_.aiReport();
    if (!report) return;
    if (report->isError) {
        QStringList lines;
        for (const std::string& line : report->lines) lines << QString::fromStdString(line);
        // The lines are joined before the report is cleared, because `report` may refer to the
        // store's own value. A new failure replaces the previous text instead of adding to it.
        failure_ = lines.join(QLatin1Char('\n'));
        store_.setAiReport(std::nullopt);
        return;
    }
    if (onDone_) onDone_();
}

// Recomputes the changing widgets from the current state, so it can be called after any change and
// as often as needed. It must not set the text of `code_` or `description_`: their `textChanged`
// signals lead back here.
void AIOptionsView::refresh() {
    failureSection_->setVisible(failure_.has_value());
    failureRow_->setText(failure_.value_or(QString()));
    const bool configured = backend_.config.serverURL.has_value();
    connector_->setText(configured ? connectorAddress() : unconfiguredText());
    copyAddress_->setEnabled(configured);
    copyNotice_->setEnabled(configured);
    // A missing server takes precedence over a failed fetch. It is shown in the secondary colour
    // as a standing condition, while a failed fetch is shown in red.
    const std::optional<QString> noticeProblem = configured ? noticeFailure_ : unconfiguredText();
    noticeProblem_->setVisible(noticeProblem.has_value());
    noticeProblem_->setText(noticeProblem.value_or(QString()));
    noticeProblem_->setColor(configured ? Theme::red().resolved() : Theme::inkSecondary().resolved());
    const bool addressCopied = copied_ == QStringLiteral("connecteur");
    copyAddress_->setText(addressCopied ? text("Adresse copiée") : text("Copier l'adresse"));
    copyAddress_->setIcon(
        symbolIcon(addressCopied ? "checkmark" : "doc.on.doc", Theme::accent().resolved(), 16));
    // The icon itself cannot be read back by name, so its symbol name is kept as a property, which
    // the tests check.
    copyAddress_->setProperty("symbol", addressCopied ? "checkmark" : "doc.on.doc");
    const bool noticeCopied = copied_ == QStringLiteral("notice");
    copyNotice_->setText(noticeCopied ? text("Notice copiée") : text("Copier la notice pour une IA"));
    copyNotice_->setIcon(
        symbolIcon(noticeCopied ? "checkmark" : "doc.on.doc", Theme::accent().resolved(), 16));
    copyNotice_->setProperty("symbol", noticeCopied ? "checkmark" : "doc.on.doc");
    open_->setText(isLoading_ ? QStringLiteral("…") : text("Ouvrir le plan"));
    // Opening needs an idle page and a text that contains a code. Fifteen hexadecimal digits such
    // as "0123456789abcde" leave the button off; one more digit turns it on.
    open_->setEnabled(!isLoading_ && extractSharedPlanCode(code_->text().toStdString()).has_value());
    create_->setEnabled(!description_->toPlainText().trimmed().isEmpty());
}

} // namespace tavrelo
