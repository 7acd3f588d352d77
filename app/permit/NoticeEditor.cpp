/*
 * Lets the user edit the details and the notice text of the open project's permit file, have the
 * notice drafted by the backend and export it as a PDF. Loading copies the stored texts into the
 * fields and remembers them as a baseline; saving compares the fields with that baseline and sends
 * what differs to the store. Drafting saves, fetches an identity token, then sends the project's
 * facts. Both waits may outlast the screen, the store or the open project, so the callbacks check
 * them again.
 */
#include "NoticeEditor.hpp"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "FormParts.hpp"
#include "PermitServices.hpp"
#include "permit/PermitFacts.hpp"
#include "store/EditorStore.hpp"
#include "store/IdTokenSource.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

std::optional<std::string> storedText(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

void clearBox(QWidget* box) {
    for (QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) retire(child);
}

} // namespace

NoticeEditor::NoticeEditor(EditorStore& store, IdTokenSource& account, std::string code, PermitServices& services,
                           QWidget* parent)
    : QWidget(parent), store_(&store), account_(account), code_(std::move(code)), services_(services) {
    setObjectName(QStringLiteral("notice"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(18);

    auto* details = new FormSection(QStringLiteral("Vos précisions"),
                                    QStringLiteral("L'assistant n'invente rien : ce qu'il ne trouve ni dans le plan ni "
                                                   "ici, il le laisse à compléter entre crochets."));
    detailsField_ = new QPlainTextEdit;
    detailsField_->setObjectName(QStringLiteral("notice-precisions"));
    detailsField_->setPlaceholderText(QStringLiteral("Matériaux, teintes, réseaux, voisinage…"));
    // Keeps the field between two and five text lines plus 12 pixels: with a line spacing of 17,
    // from 46 to 97 pixels.
    const int line = QFontMetrics(detailsField_->font()).lineSpacing();
    detailsField_->setMinimumHeight(line * 2 + 12);
    detailsField_->setMaximumHeight(line * 5 + 12);
    details->addRow(detailsField_);
    column->addWidget(details);

    auto* writing = new FormSection({}, {});
    writeButton_ = new QPushButton;
    writeButton_->setObjectName(QStringLiteral("notice-rediger"));
    connect(writeButton_, &QPushButton::clicked, this, &NoticeEditor::write);
    writing->addRow(writeButton_);
    failureBox_ = new QWidget;
    new QVBoxLayout(failureBox_);
    failureBox_->layout()->setContentsMargins(0, 0, 0, 0);
    writing->addRow(failureBox_);
    column->addWidget(writing);

    noticeSection_ = new FormSection(QStringLiteral("Notice"), {});
    textField_ = new QPlainTextEdit;
    textField_->setObjectName(QStringLiteral("notice-texte"));
    textField_->setFont(textFont(TextStyle::footnote));
    textField_->setMinimumHeight(320);
    connect(textField_, &QPlainTextEdit::textChanged, this, &NoticeEditor::refresh);
    noticeSection_->addRow(textField_);
    auto* pdf = new QPushButton(QStringLiteral("Créer le PDF"));
    pdf->setObjectName(QStringLiteral("notice-pdf"));
    connect(pdf, &QPushButton::clicked, this, &NoticeEditor::exportPDF);
    noticeSection_->addRow(pdf);
    shareBox_ = new QWidget;
    new QVBoxLayout(shareBox_);
    shareBox_->layout()->setContentsMargins(0, 0, 0, 0);
    noticeSection_->addRow(shareBox_);
    column->addWidget(noticeSection_);
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    connect(&store, &EditorStore::projectChanged, this, &NoticeEditor::followOpenProject);
    // Has to stay last: load ends in refresh, which uses the button, both boxes and the notice
    // section created above.
    load();
}

// Runs before QWidget's destructor deletes the child fields, so their texts can still be read. If
// hiding has already saved them, nothing differs from the baseline and nothing is written.
NoticeEditor::~NoticeEditor() { save(); }

void NoticeEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Loading at each show picks up what the store received while the screen was hidden and ties
    // the screen to the project open now. It overwrites both fields, which is why hideEvent saves
    // first.
    load();
}

void NoticeEditor::hideEvent(QHideEvent* event) {
    save();
    QWidget::hideEvent(event);
}

void NoticeEditor::load() {
    if (!store_) return;
    const Project& project = store_->project();
    const std::optional<PermitFile>& file = project.permit;
    loadedFor_ = project.id;
    loadedNotice_ = QString::fromStdString(file && file->notice ? *file->notice : std::string());
    loadedDetails_ = QString::fromStdString(file && file->details ? *file->details : std::string());
    // Without the blocker, setPlainText would already run refresh through textChanged, before the
    // details are filled in.
    const QSignalBlocker blocker(textField_);
    textField_->setPlainText(loadedNotice_);
    detailsField_->setPlainText(loadedDetails_);
    refresh();
}

void NoticeEditor::followOpenProject() {
    if (!loadedFor_ || showsOpenProject()) return;
    // With loadedFor_ empty, later project changes stop at the test above, so the signal goes out
    // once per load, and save, write and exportPDF do nothing until load runs again.
    loadedFor_.reset();
    emit projectLeft();
}

void NoticeEditor::save() {
    if (!showsOpenProject()) return;
    const QString notice = textField_->toPlainText();
    const QString details = detailsField_->toPlainText();
    // Showing and leaving makes no permit file, and a text left alone keeps what the file has meanwhile.
    if (notice == loadedNotice_ && details == loadedDetails_) return;
    // Starts from the permit file as the store holds it now, so its other fields survive. The
    // first change in a project without one creates it as WorkKind::house.
    PermitFile file = store_->project().permit.value_or(PermitFile::init(WorkKind::house));
    // Each text is judged alone: when just the details were edited, file.notice keeps its stored
    // value, even one that changed after the load.
    if (notice != loadedNotice_) file.notice = storedText(notice);
    if (details != loadedDetails_) file.details = storedText(details);
    loadedNotice_ = notice;
    loadedDetails_ = details;
    store_->updatePermit(file);
}

bool NoticeEditor::showsOpenProject() const {
    return store_ && loadedFor_ && store_->project().id == *loadedFor_;
}

void NoticeEditor::write() {
    if (!showsOpenProject()) return;
    // The facts are built from the store's project, not from the fields, so freshly typed details
    // must be saved before the request.
    save();
    isWriting_ = true;
    failure_.reset();
    refresh();
    const Uuid project = *loadedFor_;
    QPointer<NoticeEditor> self(this);
    QPointer<EditorStore> store = store_;
    // A plain pointer, unlike the guarded screen and store: the services object has to outlive the
    // pending token request.
    PermitServices* services = &services_;
    // The answer is kept even when the screen has closed meanwhile: it goes into the project it was asked for,
    // and only while that project is open.
    const auto finish = [self](const QString& failure) { // empty: none
        if (!self) return;
        if (failure.isEmpty()) self->failure_.reset();
        else self->failure_ = failure;
        self->isWriting_ = false;
        self->refresh();
    };
    account_.idToken([self, store, services, project, finish](std::optional<QString> token) {
        if (!store) return;
        if (!token) {
            // Nobody to reconnect when nobody was signed in.
            return finish(store->userID()
                              ? QStringLiteral("Session expirée : reconnectez-vous à votre compte.")
                              : QStringLiteral("Connectez-vous à votre compte pour rédiger la notice."));
        }
        const Project& open = store->project();
        if (open.id != project) return finish(QString()); // the facts would be another project's
        const std::string facts = permitFacts(open, open.permit.value_or(PermitFile::init(WorkKind::house)));
        backendNotice(services->backend, facts, *token, store, [self, store, project, finish](BackendResult<std::string> result) {
            if (const auto* failure = std::get_if<ChatFailure>(&result)) {
                // An empty message is replaced here because finish takes an empty string to mean
                // there was no failure.
                return finish(failure->message.empty() ? QStringLiteral("L'assistant n'a pas pu répondre. Réessayez.")
                                                       : QString::fromStdString(failure->message));
            }
            if (!store || store->project().id != project) return finish(QString());
            const QString notice = QString::fromStdString(std::get<std::string>(result));
            // A screen still loaded for this project takes the text through its field, and save
            // then stores it and moves the baseline. Otherwise the store is written directly: the
            // screen is gone, or it left the project, which was opened again without a new load.
            if (self && self->loadedFor_ == project) {
                self->textField_->setPlainText(notice);
                self->save();
            } else {
                PermitFile file = store->project().permit.value_or(PermitFile::init(WorkKind::house));
                file.notice = storedText(notice);
                store->updatePermit(file);
            }
            finish(QString());
        });
    });
}

void NoticeEditor::exportPDF() {
    if (!showsOpenProject()) return;
    save();
    const std::string name = "Notice descriptive";
    exported_ = services_.documents.text(code_, name, store_->project().name + " · " + name,
                                         textField_->toPlainText().toStdString());
    refresh();
}

// Derives the changeable parts from isWriting_, failure_, exported_ and the text, so callers
// change the state first and then call this. Both boxes are emptied before being filled, or rows
// would pile up with each keystroke.
void NoticeEditor::refresh() {
    const bool empty = textField_->toPlainText().isEmpty();
    writeButton_->setEnabled(!isWriting_);
    if (isWriting_) {
        writeButton_->setIcon(QIcon());
        writeButton_->setText(QStringLiteral("Rédaction en cours…"));
    } else {
        writeButton_->setIcon(symbolIcon("sparkles", Theme::accent().resolved(), 16));
        writeButton_->setText(empty ? QStringLiteral("Rédiger avec l'assistant") : QStringLiteral("Rédiger de nouveau"));
    }
    clearBox(failureBox_);
    if (failure_) failureBox_->layout()->addWidget(noticeLine(*failure_, "exclamationmark.triangle", true, QStringLiteral("notice-echec")));
    noticeSection_->setVisible(!empty);
    clearBox(shareBox_);
    if (exported_) {
        shareBox_->layout()->addWidget(
            shareRow(*exported_, QStringLiteral("Partager la notice"), QStringLiteral("notice-partager")));
    }
}

} // namespace tavrelo
