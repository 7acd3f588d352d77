/*
 * Builds the assistant's chat sheet and keeps its widgets in step with session_, a local copy of
 * one conversation, and with the store's busy and failure state. The constructor creates the
 * widgets, connects the store and account signals, then runs the refresh methods; appear later
 * picks the conversation to show. A request goes from the field through send to the assistant
 * turn, and the resulting session is copied back from the store, at once in send and afterwards
 * through aiSessionChanged. The refresh methods only derive what is visible, enabled or written
 * from that state, so a change of state has to be followed by the matching refresh.
 */
#include "AIChatView.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include "AIOptionsView.hpp"
#include "AccountStore.hpp"
#include "AssistantTurn.hpp"
#include "ChatAttachmentChip.hpp"
#include "ChatBubble.hpp"
#include "ChatControls.hpp"
#include "ChatInputField.hpp"
#include "ConversationStore.hpp"
#include "store/EditorStore.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {
namespace {

constexpr int contentWidth = 720;
// A chosen file is read whole; one past this size is refused as unreadable.
constexpr qint64 largestAttachedFile = 200LL * 1024 * 1024;

// The French text is itself the translation key, and Qt returns it unchanged when no translation
// is installed for the context.
QString text(const char* french) {
    return QCoreApplication::translate("AIChatView", french);
}

void setTextColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    widget.setPalette(palette);
}

// Plain text format keeps Qt from reading markup in the content, so characters such as < appear as
// typed. Wrapping is on by default here; the header turns it off for its two lines.
QLabel* styledLabel(const QString& content, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(content, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    setTextColor(*label, color);
    return label;
}

// The content at most 720 points wide, centred in the width.
QWidget* centred(QWidget* content, QWidget* parent, ThemeColor fill) {
    auto* row = new FilledPanel(fill, 0, parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The 1 : 1000 : 1 stretches give the content practically all the width until it reaches its
    // maximum, then the side stretches share the rest: in a row 1000 wide the content gets 720 and
    // each side 140. addWidget also makes the row the parent of the content, so callers may pass a
    // widget that has none.
    content->setMaximumWidth(contentWidth);
    content->setSizePolicy(QSizePolicy::Expanding, content->sizePolicy().verticalPolicy());
    layout->addStretch(1);
    layout->addWidget(content, 1000);
    layout->addStretch(1);
    return row;
}

// Returns nothing when the file can't be opened, is too large or fails while being read. An empty
// file is not a failure: it gives an empty array, and the caller decides what that means.
std::optional<QByteArray> readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestAttachedFile) return std::nullopt;
    // Asking for one byte more than the limit reveals a file that holds more than size() reported,
    // without reading on indefinitely. A file of exactly the limit still passes.
    QByteArray bytes = file.read(largestAttachedFile + 1);
    if (bytes.size() > largestAttachedFile || file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// Only the name counts, not the content: "plan.v2.PDF" has the suffix "PDF", which is lowered and
// matches.
bool isPDFPath(const QString& path) {
    return QFileInfo(path).suffix().toLower() == QStringLiteral("pdf");
}

// One folder shared by all sheets for as long as the process runs, starting at the home folder. It
// is returned by reference so that importFile can assign to it.
QString& lastFileFolder() {
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return folder;
}

} // namespace

// useSuggestion holds the same three texts and finds them by position, so the two lists have to
// keep the same wording and order.
QStringList AIChatView::standardSuggestions() {
    return {text("Un appartement T2 de 50 m² avec cuisine ouverte"),
            text("Une maison de plain-pied de 90 m², trois chambres"),
            text("Un studio de 28 m² bien optimisé")};
}

// session_ is still default-constructed when this ends; appear chooses the real conversation when
// the sheet is shown. The refresh calls come last because they dereference widgets created by all
// the build steps before them.
AIChatView::AIChatView(EditorStore& store, AccountStore& account, AssistantTurn& turn,
                       std::optional<ChatSession> resumed, std::function<void()> onAccount,
                       QStringList suggestions, LaunchArgs arguments, std::function<void()> dismiss,
                       QWidget* parent)
    : QWidget(parent), store_(store), account_(account), turn_(turn), resumed_(std::move(resumed)),
      onAccount_(std::move(onAccount)), suggestions_(std::move(suggestions)),
      arguments_(std::move(arguments)), dismiss_(std::move(dismiss)) {
    setObjectName(QStringLiteral("assistant-ia"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildHeader());
    root->addWidget(makeDivider(this));
    pages_ = new QStackedWidget(this);
    root->addWidget(pages_, 1);

    chatPage_ = new QWidget(pages_);
    auto* page = new QVBoxLayout(chatPage_);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    scroll_ = new QScrollArea(chatPage_);
    scroll_->setObjectName(QStringLiteral("chat-conversation"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent: centred places it in a row, and the scroll area takes ownership of
    // that row in setWidget.
    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(12);
    introduction_ = buildIntroduction();
    stack->addWidget(introduction_);
    // The bubbles get a container of their own, so that refreshMessages can append to the end of
    // messages_ and still stay above the typing and failure rows.
    auto* messages = new QWidget(column);
    messages_ = new QVBoxLayout(messages);
    messages_->setContentsMargins(0, 0, 0, 0);
    messages_->setSpacing(12);
    stack->addWidget(messages);
    typing_ = new QWidget(column);
    typing_->setObjectName(QStringLiteral("attente"));
    auto* typing = new QHBoxLayout(typing_);
    typing->setContentsMargins(0, 0, 0, 0);
    typing->setSpacing(10);
    auto* spinner = new QProgressBar(typing_);
    // An empty range turns the bar into a busy indicator, which shows movement and no percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(28, 6);
    typing->addWidget(spinner);
    typing->addWidget(styledLabel(text("L'assistant prépare sa réponse. Cela prend jusqu'à une minute."),
                                  textFont(TextStyle::footnote), Theme::inkSecondary().resolved(), typing_),
                      1);
    stack->addWidget(typing_);
    failure_ = new SymbolLabel("exclamationmark.triangle", QString(), textFont(TextStyle::footnote),
                               Theme::red().resolved(), column);
    failure_->setObjectName(QStringLiteral("chat-erreur"));
    stack->addWidget(failure_);
    // Takes up the spare height, so a short conversation stays at the top instead of spreading
    // over the viewport.
    stack->addStretch(1);
    scroll_->setWidget(centred(column, nullptr, Theme::background()));
    page->addWidget(scroll_, 1);
    page->addWidget(makeDivider(chatPage_));

    chip_ = new ChatAttachmentChip([this] { removeAttachment(); });
    chipRow_ = centred(chip_, chatPage_, Theme::surface());
    page->addWidget(chipRow_);
    // composer_ and chipRow_ hold the full-width rows, not the centred content, so hiding them
    // removes their background as well.
    composer_ = centred(buildComposer(), chatPage_, Theme::surface());
    page->addWidget(composer_);
    signIn_ = buildSignIn();
    page->addWidget(signIn_);
    pages_->addWidget(chatPage_);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works while the focus is on the sheet or one of its children, such as the request
    // field, and leaves the rest of the window alone.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &AIChatView::close);

    watchStore();
    refreshHeader();
    refreshMessages();
    refreshBusy();
    refreshFailure();
    refreshBottom();
    refreshAttachment();
}

AIChatView::~AIChatView() = default;

// The badge and the back button share the left end of the row; refreshHeader shows one or the
// other depending on whether the options page is open.
QWidget* AIChatView::buildHeader() {
    auto* header = new FilledPanel(Theme::surface(), 0, this);
    header->setObjectName(QStringLiteral("chat-entete"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    badge_ = new AssistantBadge(header);
    back_ = new CircleSymbolButton({.symbol = "chevron.left"}, QStringLiteral("chat-retour"), text("Retour"),
                                   header);
    connect(back_, &QAbstractButton::clicked, this, [this] { setShowsOptions(false); });
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    row->addWidget(back_, 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    title_ = styledLabel(QString(), textFont(TextStyle::headline), Theme::ink().resolved(), header);
    title_->setWordWrap(false);
    subtitle_ =
        styledLabel(QString(), textFont(TextStyle::caption), Theme::inkSecondary().resolved(), header);
    subtitle_->setWordWrap(false);
    subtitle_->setObjectName(QStringLiteral("chat-sous-titre"));
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    row->addLayout(titles);
    row->addStretch(1);
    row->addSpacing(8);
    optionsButton_ = new CircleSymbolButton({.symbol = "slider.horizontal.3"}, QStringLiteral("options-ia"),
                                            text("Options IA"), header);
    connect(optionsButton_, &QAbstractButton::clicked, this, [this] { setShowsOptions(true); });
    row->addWidget(optionsButton_, 0, Qt::AlignVCenter);
    auto* closeButton =
        new CircleSymbolButton({.symbol = "xmark"}, QStringLiteral("fermer-feuille"), text("Fermer"), header);
    connect(closeButton, &QAbstractButton::clicked, this, &AIChatView::close);
    row->addWidget(closeButton, 0, Qt::AlignVCenter);
    return header;
}

QWidget* AIChatView::buildIntroduction() {
    auto* intro = new QWidget;
    intro->setObjectName(QStringLiteral("chat-introduction"));
    auto* column = new QVBoxLayout(intro);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(styledLabel(text("Décrivez le logement que vous voulez."),
                                  textFont(TextStyle::title3, TextWeight::bold), Theme::ink().resolved(),
                                  intro));
    column->addWidget(
        styledLabel(text("L'assistant construit le plan avec ses murs, ses portes, ses fenêtres et ses "
                         "meubles. Vous pouvez ensuite lui demander des retouches."),
                    textFont(TextStyle::subheadline), Theme::inkSecondary().resolved(), intro));
    column->addWidget(
        new SymbolLabel("paperclip",
                        text("Vous pouvez joindre un plan (image ou PDF) : l'assistant le lit pour "
                             "construire la maison, ou le pose sous votre dessin à la bonne échelle."),
                        textFont(TextStyle::footnote), Theme::inkSecondary().resolved(), intro));
    // The index is captured by value and ties three things together: the button's text, its object
    // name and the position passed to useSuggestion. The buttons are also kept in
    // suggestionButtons_, which refreshBottom uses to disable them for a guest, hence the separate
    // disabled colour.
    for (int i = 0; i < suggestions_.size(); ++i) {
        auto* button = new QPushButton(suggestions_[i], intro);
        button->setObjectName(QStringLiteral("chat-suggestion-%1").arg(i));
        button->setFont(textFont(TextStyle::subheadline, TextWeight::medium));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 14px;"
                           " padding: 12px 14px; text-align: left; } QPushButton:disabled { color: %3; }")
                .arg(Theme::surface().resolved().name(), Theme::ink().resolved().name(),
                     Theme::inkSecondary().resolved().name()));
        connect(button, &QPushButton::clicked, this, [this, i] { useSuggestion(i); });
        column->addWidget(button);
        suggestionButtons_.push_back(button);
    }
    return intro;
}

QWidget* AIChatView::buildComposer() {
    auto* composer = new QWidget;
    composer->setObjectName(QStringLiteral("chat-composeur"));
    auto* row = new QHBoxLayout(composer);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    attach_ = new CircleMenuButton(
        {.symbol = "paperclip", .side = 44, .pixels = 16, .weight = TextWeight::semibold},
        QStringLiteral("chat-joindre"), text("Joindre un plan"), composer);
    // The button is the menu's parent, so the menu is deleted along with it.
    auto* menu = new QMenu(attach_);
    menu->setObjectName(QStringLiteral("chat-joindre-menu"));
    menu->addAction(symbolIcon("photo", Theme::ink().resolved(), 16), text("Choisir une photo"), this,
                    &AIChatView::choosePhoto);
    menu->addAction(symbolIcon("doc", Theme::ink().resolved(), 16), text("Choisir un fichier (image ou PDF)"),
                    this, &AIChatView::chooseFile);
    attach_->setMenu(menu);
    row->addWidget(attach_, 0, Qt::AlignBottom);
    field_ = new ChatInputField(composer);
    // The field and the send button both lead to send, and the field can submit while the button
    // is disabled. That is why send checks the draft and the busy state again.
    connect(field_, &ChatInputField::submitted, this, &AIChatView::send);
    // Each edit re-evaluates canSend, so the send button turns on with the first character that
    // isn't a space and off again when the draft becomes blank.
    connect(field_, &QPlainTextEdit::textChanged, this, &AIChatView::refreshBusy);
    row->addWidget(field_, 1, Qt::AlignBottom);
    send_ = new CircleSymbolButton({.symbol = "arrow.up", .side = 44, .pixels = 16, .tint = Theme::white()},
                                   QStringLiteral("chat-envoyer"), text("Envoyer"), composer);
    connect(send_, &QAbstractButton::clicked, this, &AIChatView::send);
    row->addWidget(send_, 0, Qt::AlignBottom);
    return composer;
}

QWidget* AIChatView::buildSignIn() {
    auto* holder = new FilledPanel(Theme::background(), 0, chatPage_);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* button = new QPushButton(text("Connectez-vous pour utiliser l'assistant"), holder);
    button->setObjectName(QStringLiteral("chat-connexion"));
    button->setFont(textFont(TextStyle::subheadline, TextWeight::semibold));
    button->setMinimumHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 14px; }")
            .arg(Theme::accent().resolved().name()));
    // The sheet asks to be closed first and only then requests the account screen; the callers see
    // the two callbacks in that order.
    connect(button, &QPushButton::clicked, this, [this] {
        close();
        if (onAccount_) onAccount_();
    });
    layout->addWidget(button);
    return holder;
}

// Each connection has the sheet as its context object, so Qt drops it when the sheet is destroyed
// while the store and the account live on.
void AIChatView::watchStore() {
    connect(&store_, &EditorStore::aiSessionChanged, this, [this] {
        const auto& shown = store_.aiSession();
        // No session and a session without messages are kept apart: the first gives no count, the
        // second gives 0.
        const std::optional<std::size_t> count = shown ? std::optional(shown->messages.size()) : std::nullopt;
        const bool changed = count != storeMessageCount_;
        storeMessageCount_ = count;
        // The new count is recorded above even when the update is then ignored. Only a changed
        // number of messages in this same conversation replaces session_, for example 1 becoming 2
        // when an answer arrives. A notification that leaves the count alone can't overwrite local
        // changes such as a newly attached plan.
        if (!appeared_ || !changed || !shown || shown->conversationID != session_.conversationID) return;
        session_ = *shown;
        refreshMessages();
        refreshAttachment();
    });
    connect(&store_, &EditorStore::aiBusyChanged, this, [this] {
        // The typing row has to be made visible before the scroll is requested, since a hidden row
        // gets no place in the layout.
        refreshBusy();
        if (store_.aiBusy()) scrollToBottomOf(typing_);
    });
    connect(&store_, &EditorStore::aiFailureChanged, this, &AIChatView::refreshFailure);
    connect(&store_, &EditorStore::aiChatClosesChanged, this, [this] {
        // The launch argument suppresses only this automatic closing; the close button, Escape and
        // the bubbles still call close directly.
        if (appeared_ && !arguments_.has("-keepChat")) close();
    });
    connect(&store_, &EditorStore::aiNeedsChatChanged, this, [this] {
        // A sheet already on screen answers the request by clearing it. Testing the value first
        // ends the chain if clearing it triggers the signal again.
        if (appeared_ && store_.aiNeedsChat()) store_.setAiNeedsChat(false);
    });
    connect(&account_, &AccountStore::userChanged, this, &AIChatView::refreshBottom);
    // Takes the current count as the baseline, so the first notification is compared with what the
    // store held when the sheet was built.
    storeMessageCount_ =
        store_.aiSession() ? std::optional(store_.aiSession()->messages.size()) : std::nullopt;
}

// Hides QWidget::close inside this class, so the connections and callbacks here go through
// dismiss_. The call on window() goes through a QWidget pointer and reaches Qt's own close, so it
// doesn't recurse even when the sheet is itself the window.
void AIChatView::close() {
    if (dismiss_)
        dismiss_();
    else if (QWidget* shown = window())
        shown->close();
}

QString AIChatView::draft() const {
    return field_->text();
}

// Being signed in isn't tested here; refreshBottom hides the composer from guests instead.
bool AIChatView::canSend() const {
    return !store_.aiBusy() && !draft().trimmed().isEmpty();
}

void AIChatView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running appear for those could put the resumed conversation back over the current
    // one.
    if (!event->spontaneous()) appear();
}

void AIChatView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().resolved());
}

// The store's session wins when a turn is running, an answer is waiting to be seen or a failure is
// to be shown; otherwise the resumed one is used, and without either session_ stays as it was.
// aiNeedsChat takes part in that choice, so it must be cleared only afterwards.
void AIChatView::appear() {
    const auto& running = store_.aiSession();
    if (running && (store_.aiBusy() || store_.aiNeedsChat() || store_.aiFailure()))
        session_ = *running;
    else if (resumed_)
        session_ = *resumed_;
    // The store's draft fills an empty field only, so text already typed survives the sheet being
    // shown again.
    if (draft().isEmpty()) field_->setText(QString::fromStdString(store_.aiDraft()));
    store_.setAiNeedsChat(false);
    appeared_ = true;
    if (!session_.attachment) attachFromArguments();
    refreshMessages();
    refreshAttachment();
    field_->setFocus();
    // refreshMessages scrolls only when the bubbles changed. This makes every appearance start at
    // the latest message, with the content resized first so that the scroll range covers it.
    if (!bubbles_.empty()) {
        scroll_->widget()->adjustSize();
        scrollToBottomOf(bubbles_.back());
    }
}

// A blank draft or a running turn leaves the field untouched, because the clearing comes after the
// check. Once the turn has started, the store's session is copied back without comparing
// conversation IDs, so the request shows immediately and a new conversation is adopted.
void AIChatView::send() {
    const QString request = draft().trimmed();
    if (request.isEmpty() || store_.aiBusy()) return;
    field_->clear();
    turn_.sendAssistantRequest(request.toStdString(), session_, account_);
    if (store_.aiSession()) session_ = *store_.aiSession();
    refreshMessages();
}

// Replaces the draft with the text at that position and sends nothing, so the user can still edit
// it. Position 1 gives the 90 m² house; a position outside 0 to 2 does nothing.
void AIChatView::useSuggestion(int position) {
    static const char* const requests[] = {"Un appartement T2 de 50 m² avec cuisine ouverte",
                                           "Une maison de plain-pied de 90 m², trois chambres",
                                           "Un studio de 28 m² bien optimisé"};
    if (position < 0 || position >= 3) return;
    field_->setText(text(requests[position]));
    field_->setFocus();
}

void AIChatView::setShowsOptions(bool shows) {
    // Without this return, a second request to show the options would build another page and lose
    // the pointer to the first.
    if (shows == showsOptions_) return;
    showsOptions_ = shows;
    if (shows) {
        options_ = new AIOptionsView(
            store_, turn_.backend(), [this] { close(); }, pages_);
        pages_->addWidget(options_);
        pages_->setCurrentWidget(options_);
    } else {
        // The chat page stays in the stack while the options are shown, which is what preserves
        // the draft, the bubbles and the scroll position.
        pages_->setCurrentWidget(chatPage_);
        options_->deleteLater(); // built afresh each time it is shown
        // deleteLater acts once control is back in the event loop; clearing the pointer now makes
        // optionsView() report no page from this moment on.
        options_ = nullptr;
    }
    refreshHeader();
}

// The subtitle's text is updated even while it is hidden, so it is already right when the options
// page closes.
void AIChatView::refreshHeader() {
    badge_->setVisible(!showsOptions_);
    back_->setVisible(showsOptions_);
    optionsButton_->setVisible(!showsOptions_);
    subtitle_->setVisible(!showsOptions_);
    title_->setText(showsOptions_ ? text("Options IA") : text("Assistant IA"));
    subtitle_->setText(store_.aiBusy() ? text("L'assistant prépare sa réponse…")
                                       : text("Décrivez, il construit et retouche le plan"));
}

void AIChatView::refreshMessages() {
    const auto& messages = session_.messages;
    introduction_->setVisible(messages.empty());
    // Bubbles are kept while they still show the conversation's first messages; only new ones are added.
    std::size_t kept = 0;
    // Messages are compared by ID only. With bubbles a, b and messages a, b, c, two are kept and
    // one is added; with messages x, y none is kept and both bubbles are replaced.
    while (kept < bubbles_.size() && kept < messages.size() &&
           bubbles_[kept]->messageID() == messages[kept].id)
        ++kept;
    // Returning here also skips the scroll below, so a refresh without new messages doesn't move
    // the reader's position.
    if (kept == bubbles_.size() && kept == messages.size()) return;
    // Deleting a bubble also takes it out of its layout and parent. The resize that follows must
    // drop the dead pointers before anything reads bubbles_ again.
    for (std::size_t i = kept; i < bubbles_.size(); ++i) delete bubbles_[i];
    bubbles_.resize(kept);
    for (std::size_t i = kept; i < messages.size(); ++i) {
        auto* bubble = new ChatBubble(messages[i], [this] { close(); });
        messages_->addWidget(bubble);
        bubbles_.push_back(bubble);
    }
    if (!bubbles_.empty()) scrollToBottomOf(bubbles_.back());
}

// Runs on every edit of the draft as well as on busy changes. The field stays editable during a
// turn, so the next request can be prepared, while sending and changing the attachment are
// blocked.
void AIChatView::refreshBusy() {
    const bool busy = store_.aiBusy();
    typing_->setVisible(busy);
    refreshHeader();
    const bool ready = canSend();
    send_->setEnabled(ready);
    // The look is copied and only its fill and opacity are changed, which keeps the symbol, size
    // and tint given in buildComposer.
    CircleSymbolButton::Look look = send_->look();
    look.fill = ready ? Theme::accent() : Theme::inkSecondary();
    look.fillOpacity = ready ? 1 : 0.4;
    send_->setLook(look);
    attach_->setEnabled(!busy);
    chip_->setRemovable(!busy);
}

void AIChatView::refreshFailure() {
    const auto& failure = store_.aiFailure();
    failure_->setVisible(failure.has_value());
    failure_->setText(failure ? QString::fromStdString(*failure) : QString());
}

// The composer and the sign-in button exclude each other. The chip row needs both a visible
// composer and an attachment, so this has to run when either the user or the attachment changes;
// refreshAttachment ends with it for that reason.
void AIChatView::refreshBottom() {
    const bool composing = account_.user().has_value() || arguments_.has("-demoChat");
    composer_->setVisible(composing);
    chipRow_->setVisible(composing && session_.attachment.has_value());
    signIn_->setVisible(!composing);
    // A suggestion fills the request field, which only a signed-in user has; the sign-in button says why.
    for (QPushButton* suggestion : suggestionButtons_) suggestion->setEnabled(composing);
}

void AIChatView::refreshAttachment() {
    const auto& attachment = session_.attachment;
    const std::optional<std::string> key = attachment ? std::optional(attachment->imageID) : std::nullopt;
    // The picture is looked up only when the image ID differs from the one last handled. The key
    // is recorded even if the store finds no file, so the lookup isn't repeated at each refresh.
    if (key != thumbnailKey_) {
        thumbnailKey_ = key;
        const auto file = key ? store_.pictureFile(*key) : std::nullopt;
        chip_->showPicture(file ? std::optional(QString::fromStdString(file->string())) : std::nullopt);
    }
    refreshBottom();
}

void AIChatView::scrollToBottomOf(QWidget* target) {
    // After the layout has placed the new rows.
    QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(target)] {
        if (!target) return;
        const QPoint bottom = target->mapTo(scroll_->widget(), QPoint(0, target->height()));
        QScrollBar* bar = scroll_->verticalScrollBar();
        // Puts the target's bottom edge 16 above the bottom of the viewport: a bottom at 1000 in a
        // viewport 600 high gives 416. Content shorter than the viewport gives a negative value,
        // which the clamp raises to the bar's minimum.
        bar->setValue(
            std::clamp(bottom.y() + 16 - scroll_->viewport()->height(), bar->minimum(), bar->maximum()));
    });
}

// The new file is stored before the old one is removed, so a file the store refuses raises the
// alert and leaves the previous attachment in place.
void AIChatView::attach(const QByteArray& bytes, bool isPDF) {
    const std::optional<ChatAttachment> stored = store_.storeChatAttachment(bytes, isPDF);
    if (!stored) return showReadFailure();
    removeAttachment();
    session_.attachment = stored;
    refreshAttachment();
}

void AIChatView::removeAttachment() {
    if (!session_.attachment) return;
    // Copied because reset destroys the attachment that holds the string, and the store needs the
    // ID afterwards.
    const std::string imageID = session_.attachment->imageID;
    session_.attachment.reset();
    store_.removeUnusedAttachmentImage(imageID);
    // Only a conversation that belongs to a project is saved here; for one without a project the
    // removal stays in session_.
    if (session_.projectID) saveChatSession(store_, session_);
    refreshAttachment();
}

void AIChatView::importFile(const QString& path) {
    const auto bytes = readWholeFile(path);
    if (!bytes) return showReadFailure();
    // Reached only after a successful read, so an unreadable choice doesn't change where the next
    // file dialog opens.
    lastFileFolder() = QFileInfo(path).absolutePath();
    attach(*bytes, isPDFPath(path));
}

// Differs from importFile in three ways: an empty file is refused at once, the bytes are passed on
// as an image whatever the file's name, and the remembered folder is left alone.
void AIChatView::loadPickedPhoto(const QString& path) {
    const auto bytes = readWholeFile(path);
    if (!bytes || bytes->isEmpty()) return showReadFailure();
    attach(*bytes, false);
}

// appear calls this only when the conversation has no attachment, so showing the sheet again
// doesn't replace an existing plan. A file that can be read but not stored still raises the alert,
// through attach.
void AIChatView::attachFromArguments() {
    const auto path = arguments_.value("-chatFile");
    if (!path) return;
    const QString file = QString::fromStdString(*path);
    const auto bytes = readWholeFile(file);
    if (!bytes) return; // the user's own command line: an unreadable file is ignored
    attach(*bytes, isPDFPath(file));
}

void AIChatView::showReadFailure() {
    fileFailed_ = true;
    // One alert at a time: another failure while it is open adds nothing.
    if (alert_) return;
    alert_ = new QMessageBox(QMessageBox::NoIcon, text("Ce fichier n'a pas pu être lu."), QString(),
                             QMessageBox::NoButton, this);
    alert_->setObjectName(QStringLiteral("alerte-fichier"));
    // The sentence is set as both window title and text, so it can still be read where the
    // platform shows no title on message boxes.
    alert_->setText(text("Ce fichier n'a pas pu être lu."));
    alert_->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
    alert_->setAttribute(Qt::WA_DeleteOnClose);
    // The box deletes itself on closing, so alert_ must be cleared here or the next failure would
    // test a dangling pointer. open() doesn't block, and fileFailed_ stays true until this runs.
    connect(alert_, &QDialog::finished, this, [this] {
        fileFailed_ = false;
        alert_ = nullptr;
    });
    alert_->open();
}

void AIChatView::choosePhoto() {
    auto* dialog = new QFileDialog(
        this, text("Choisir une photo"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.webp *.PNG "
                       "*.JPG *.JPEG)"));
    dialog->setObjectName(QStringLiteral("choix-photo"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // fileSelected is emitted only when a file is accepted; cancelling changes nothing, and the
    // dialog deletes itself either way.
    connect(dialog, &QFileDialog::fileSelected, this, &AIChatView::loadPickedPhoto);
    dialog->open();
}

void AIChatView::chooseFile() {
    auto* dialog =
        new QFileDialog(this, text("Choisir un fichier (image ou PDF)"), lastFileFolder(),
                        QStringLiteral("Images ou PDF (*.pdf *.PDF *.png *.jpg *.jpeg *.gif *.bmp *.tif "
                                       "*.tiff *.webp *.PNG *.JPG *.JPEG)"));
    dialog->setObjectName(QStringLiteral("choix-fichier"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &AIChatView::importFile);
    dialog->open();
}

} // namespace tavrelo
