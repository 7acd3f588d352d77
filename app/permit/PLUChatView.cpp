/*
 * Shows a chat about the urbanism rules of a plot and sends each question to the backend. A
 * question passes through send, which records it, redraws the conversation, fetches an identity
 * token and then makes the request; the answer or failure comes back through one closing lambda
 * that redraws again. The rows are rebuilt from messages_, isSending_ and failure_ instead of
 * being patched, so those fields are changed before a rebuild. Once another project opens, left_
 * stops new questions and keeps late answers off the screen.
 */
#include "PLUChatView.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QTextDocument>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "FormParts.hpp"
#include "InlineMarkdown.hpp"
#include "permit/PermitFacts.hpp"
#include "store/EditorStore.hpp"
#include "store/IdTokenSource.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"
#include "ui/UrlOpener.hpp"

namespace tavrelo {

namespace {

// Builds a style sheet colour in which the given opacity replaces the colour's own alpha: red 10,
// green 20, blue 30 at 0.15 gives \"rgba(10, 20, 30, 0.15)\".
QString tinted(const QColor& colour, double opacity) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(opacity);
}

} // namespace

const std::vector<QString>& PLUChatView::suggestions() {
    static const std::vector<QString> questions{
        QStringLiteral("Quelle hauteur maximale puis-je construire ?"),
        QStringLiteral("Quelles distances respecter avec la rue et les voisins ?"),
        QStringLiteral("Mon projet respecte-t-il le PLU ?"),
        QStringLiteral("Quels matériaux et quelles couleurs sont imposés ?"),
    };
    return questions;
}

PLUChatView::PLUChatView(EditorStore& store, IdTokenSource& account, PermitSite site, Backend backend, QWidget* parent)
    : QWidget(parent), store_(store), account_(account), site_(std::move(site)), backend_(std::move(backend)),
      projectId_(store.project().id) {
    setObjectName(QStringLiteral("plu-chat"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* content = new QWidget;
    conversation_ = new QVBoxLayout(content);
    conversation_->setContentsMargins(16, 16, 16, 16);
    conversation_->setSpacing(12);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(content);
    column->addWidget(scroll_, 1);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    auto* bar = new QWidget;
    auto* input = new QHBoxLayout(bar);
    input->setContentsMargins(12, 12, 12, 12);
    input->setSpacing(10);
    draft_ = new QPlainTextEdit;
    draft_->setObjectName(QStringLiteral("plu-question"));
    draft_->setPlaceholderText(QStringLiteral("Votre question sur le PLU"));
    draft_->setFixedHeight(QFontMetrics(draft_->font()).lineSpacing() + 14);
    connect(draft_, &QPlainTextEdit::textChanged, this, &PLUChatView::refreshInput);
    // From one line, growing downwards to five as the question gets longer.
    connect(draft_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) {
                const int line = QFontMetrics(draft_->font()).lineSpacing();
                // The layout of a QPlainTextEdit reports its height in lines, not pixels, so it
                // can be clamped as a line count. With a line spacing of 17, three lines give 65
                // pixels, and eight are held to five, or 99; beyond that the field scrolls.
                const int lines = std::clamp(int(size.height()), 1, 5);
                draft_->setFixedHeight(lines * line + 14);
            });
    input->addWidget(draft_, 1, Qt::AlignBottom);
    sendButton_ = new QPushButton;
    sendButton_->setObjectName(QStringLiteral("plu-envoyer"));
    sendButton_->setIcon(symbolIcon("arrow.up.circle.fill", Theme::accent().resolved(), 26));
    sendButton_->setIconSize(QSize(26, 26));
    sendButton_->setFlat(true);
    connect(sendButton_, &QPushButton::clicked, this, [this] { send(draft_->toPlainText()); });
    input->addWidget(sendButton_, 0, Qt::AlignBottom);
    column->addWidget(bar);

    connect(&store, &EditorStore::projectChanged, this, &PLUChatView::followOpenProject);
    rebuildConversation();
    refreshInput();
}

void PLUChatView::followOpenProject() {
    if (left_ || store_.project().id == projectId_) return;
    // Nothing in this class sets left_ back, so the chat stays closed even if the first project is
    // opened again. The flag also makes the signal go out once, however often the store reports
    // changes.
    left_ = true;
    refreshInput();
    emit projectLeft();
}

void PLUChatView::refreshInput() {
    // Trimming here matches send, which drops a question made of spaces alone. The button
    // therefore stays disabled in the cases where send would return without doing anything.
    sendButton_->setEnabled(!left_ && !isSending_ && !draft_->toPlainText().trimmed().isEmpty());
}

QWidget* PLUChatView::bubble(const ChatMessage& message) {
    // The role decides side and tint: \"user\" goes to the right in the accent colour, and any
    // other role is drawn as an answer on the left.
    const bool mine = message.role == "user";
    auto* row = new QWidget;
    row->setObjectName(QString::fromStdString(message.id.toString()));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel;
    text->setObjectName(mine ? QStringLiteral("plu-bulle-question") : QStringLiteral("plu-bulle-reponse"));
    text->setWordWrap(true);
    text->setFont(textFont(TextStyle::subheadline));
    text->setTextFormat(Qt::RichText);
    text->setText(inlineMarkdownMarkup(QString::fromStdString(message.text)));
    text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Links are handed to openWebAddress through linkActivated; letting the label open them as
    // well would bypass that handler.
    text->setOpenExternalLinks(false);
    connect(text, &QLabel::linkActivated, this, [](const QString& link) { openWebAddress(QUrl(link)); });
    // As wide as its longest line needs, up to three quarters of the conversation's width.
    const QFontMetrics metrics(text->font());
    // Measures the raw message line by line, so Markdown signs count towards the width although
    // the label shows the converted markup.
    int natural = 0;
    for (const QString& part : QString::fromStdString(message.text).split('\n')) natural = std::max(natural, metrics.horizontalAdvance(part));
    // The 26 pixels cover the style sheet's padding of 12 on both sides, with 2 to spare. In a
    // viewport 800 wide the cap is 600: a line of 340 gives 366, and one of 900 gives 600. The cap
    // itself does not drop below 200, which matters in viewports narrower than 267.
    text->setMinimumWidth(std::min(natural + 26, std::max(200, scroll_->viewport()->width() * 3 / 4)));
    const QColor fill = mine ? Theme::accent().resolved() : Theme::inkSecondary().resolved();
    text->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 14px; padding: 12px; }")
                            .arg(tinted(fill, mine ? 0.15 : 0.10)));
    if (mine) {
        line->addSpacing(40);
        line->addStretch(1);
        line->addWidget(text, 0);
    } else {
        line->addWidget(text, 0);
        line->addSpacing(20);
        line->addStretch(1);
    }
    return row;
}

void PLUChatView::rebuildConversation() {
    // takeAt gives up the layout item but leaves its widget alive under the parent, so the widget
    // is retired and the item deleted separately. The closing stretch has no widget, so retire is
    // also passed a null pointer.
    while (QLayoutItem* item = conversation_->takeAt(0)) {
        retire(item->widget());
        delete item;
    }
    auto* header = new QWidget;
    auto* lines = new QVBoxLayout(header);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    const QString title = site_.zone ? QStringLiteral("Zone ") + QString::fromStdString(*site_.zone) : QStringLiteral("Votre terrain");
    QLabel* heading = textLine(title, pixelSize(TextStyle::headline), false, true);
    heading->setObjectName(QStringLiteral("plu-titre"));
    lines->addWidget(heading);
    // Collecting the known parts first avoids a stray separator: with just one of the two present,
    // the line holds that part alone, and with neither it is empty.
    QStringList place;
    if (site_.commune) place << QString::fromStdString(*site_.commune);
    if (site_.document) place << QString::fromStdString(*site_.document);
    QLabel* where = textLine(place.join(QStringLiteral(" · ")), pixelSize(TextStyle::subheadline), true);
    where->setObjectName(QStringLiteral("plu-lieu"));
    lines->addWidget(where);
    lines->addWidget(textLine(QStringLiteral("Posez vos questions : l'assistant répond d'après le règlement de votre "
                                             "zone, en citant ses pages, et compare au besoin avec le projet dessiné."),
                              pixelSize(TextStyle::footnote), true));
    // Suggestions last until the first question. Clicking one calls send, which adds a message and
    // rebuilds, so the clicked button is itself among the widgets retired.
    if (messages_.empty()) {
        int index = 0;
        for (const QString& question : suggestions()) {
            auto* button = new QPushButton(question);
            button->setObjectName(QStringLiteral("plu-suggestion-%1").arg(index++));
            button->setFont(textFont(TextStyle::subheadline));
            button->setFlat(true);
            button->setEnabled(!isSending_);
            button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 12px; border-radius: 12px; "
                                                 "background: %1; }")
                                      .arg(tinted(Theme::accent().resolved(), 0.10)));
            connect(button, &QPushButton::clicked, this, [this, question] { send(question); });
            lines->addWidget(button);
        }
    }
    lines->addWidget(textLine(QStringLiteral("Réponses à titre d'information : le service urbanisme de la mairie instruit "
                                             "la demande et fait foi."),
                              pixelSize(TextStyle::caption), true));
    conversation_->addWidget(header);
    for (const ChatMessage& message : messages_) conversation_->addWidget(bubble(message));
    if (isSending_) {
        auto* waiting = new QWidget;
        waiting->setObjectName(QStringLiteral("attente"));
        auto* line = new QHBoxLayout(waiting);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto* spinner = new QProgressBar;
        // An equal minimum and maximum of zero puts the bar in its busy state, since the length of
        // the wait is unknown.
        spinner->setRange(0, 0);
        spinner->setFixedWidth(40);
        spinner->setTextVisible(false);
        line->addWidget(spinner);
        line->addWidget(textLine(QStringLiteral("L'assistant lit le règlement de la zone…"), pixelSize(TextStyle::footnote), true), 1);
        conversation_->addWidget(waiting);
    }
    // Does not appear together with the waiting row: send clears failure_ before setting
    // isSending_, and the closing lambda clears isSending_ before storing a failure.
    if (failure_) conversation_->addWidget(noticeLine(*failure_, "exclamationmark.triangle", true, QStringLiteral("plu-echec")));
    conversation_->addStretch(1);
}

void PLUChatView::scrollToBottom() {
    // Once the new rows are laid out, the bottom of the last one (or of the waiting row) is the view's bottom.
    QPointer<PLUChatView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->scroll_->verticalScrollBar()->setValue(self->scroll_->verticalScrollBar()->maximum());
    });
}

void PLUChatView::send(const QString& question) {
    const QString text = question.trimmed();
    // Checked here as well as in refreshInput, because the suggestion buttons and outside callers
    // reach send without going through sendButton_.
    if (text.isEmpty() || isSending_ || left_) return;
    {
        // Holds back textChanged, so the button is not refreshed halfway; refreshInput runs below
        // once isSending_ is set. The height still follows, as its signal comes from the document
        // layout and not from draft_.
        const QSignalBlocker blocker(draft_);
        draft_->clear();
    }
    failure_.reset();
    ChatMessage message;
    message.role = "user";
    message.text = text.toStdString();
    // Added before the request, so the conversation sent already ends with this question. It stays
    // after a failure too, and the next request carries it along.
    messages_.push_back(message);
    isSending_ = true;
    rebuildConversation();
    refreshInput();
    scrollToBottom();

    QPointer<PLUChatView> self(this);
    const auto finish = [self](const QString& failure, std::optional<std::string> answer) { // empty: none
        if (!self) return;
        // Reset before the left_ test, so isSending() turns false even when the answer is dropped.
        self->isSending_ = false;
        if (self->left_) return; // an answer about the project left behind shows nowhere
        if (answer) {
            ChatMessage reply;
            reply.role = "assistant";
            reply.text = *answer;
            self->messages_.push_back(reply);
        }
        if (failure.isEmpty()) self->failure_.reset();
        else self->failure_ = failure;
        self->rebuildConversation();
        self->refreshInput();
        self->scrollToBottom();
    };
    account_.idToken([self, finish](std::optional<QString> token) {
        if (!self) return;
        // Another project may have opened while the token was fetched. Stopping here keeps that
        // project's facts out of this conversation, since store_ hands out whichever project is
        // open.
        if (self->left_) return finish(QString(), std::nullopt);
        if (!token) return finish(QStringLiteral("Connectez-vous à votre compte pour poser une question."), std::nullopt);
        const Project& project = self->store_.project();
        // Taken when the token arrives, not when the question was asked, so changes made to the
        // project in between are included. Without a permit file, a default one for
        // WorkKind::house stands in and is not stored.
        const std::string facts = permitFacts(project, project.permit.value_or(PermitFile::init(WorkKind::house)));
        backendPLUChat(self->backend_, self->site_, self->messages_, facts, *token, self,
                       [finish](BackendResult<std::string> result) {
                           if (const auto* failure = std::get_if<ChatFailure>(&result)) {
                               // A failure without a message gets a general sentence, because an
                               // empty string would tell finish that nothing went wrong and no
                               // failure line would appear.
                               return finish(failure->message.empty()
                                                 ? QStringLiteral("L'assistant n'a pas pu répondre. Réessayez.")
                                                 : QString::fromStdString(failure->message),
                                             std::nullopt);
                           }
                           finish(QString(), std::get<std::string>(result));
                       });
    });
}

} // namespace tavrelo
