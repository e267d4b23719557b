/*
 * Drops a window into view and fills it with a document that is fetched meanwhile. Activate resets
 * what the last showing left, starts the drop and the fetch together, and hands the fetch a fresh
 * token. Either kind of fetch ends in Reveal, which waits for the drop to finish before it swaps
 * the loading text for the document. Hide cancels that token, so a new showing must go through
 * Activate.
 */
#include "game/ui/menu/settings/TextWindow.h"

#include "engine/platform/Platform.h"
#include "game/versus/OnlineLink.h"

namespace tolvane {
namespace {

const RegisterComponents<TextWindow> registered;

constexpr float kDimAlpha = 0.65f;
/// In widths of the screen.
constexpr float kDropHeight = 2.0f;
constexpr Seconds kDimTime = 0.25s;
constexpr Seconds kDropTime = 0.35s;
constexpr Seconds kRevealTime = 0.5s;

}  // namespace

void TextWindow::Describe(Fields& fields) {
    fields.Required("aS", aS);
    fields.Required("bgImg", bgImg);
    fields.Required("winRt", winRt);
    fields.Required("backBtn", backBtn);
    fields.Required("skipBtn", skipBtn);
    fields.Required("scroll", scroll);
    fields.Required("discTmp", discTmp);
}

void TextWindow::OnLoad() {
    skipBtn->e_click.Subscribe(this, [this] { popIn.Complete(); });
    backBtn->e_click.Subscribe(this, &TextWindow::Hide);
}

void TextWindow::Activate(const std::string& url) {
    entity->SetActive(true);
    aS->Play();
    // An earlier reveal could still be running or have stopped partway, so it is ended and the
    // loading text is shown in full.
    reveal.Kill();
    discTmp->Set(Localize("loading"));
    discTmp->visibleCharacters = Text::kAllVisible;
    scroll->SetPosition(1.0f);
    PopIn();
    Fetch(url, tokenSource.Renew());
}

void TextWindow::PopIn() {
    Widget& screen = *entity->Get<Widget>();
    screen.SetAnchoredPosition({});
    bgImg->color = kClear;
    // On a screen 1080 wide the window starts at 2160 and falls to 0.
    winRt->SetAnchoredPosition({0.0f, kDropHeight * screen.Width()});
    skipBtn->interactable = true;
    popIn.Kill();
    popIn = Sequence(this)
                .Append(Animate(bgImg).Fade(kDimAlpha, kDimTime).Ease(Ease::Linear))
                .Append(Animate(winRt).AnchoredY(0.0f, kDropTime).Ease(Ease::OutBack))
                .AppendCallback([this] { skipBtn->interactable = false; });
}

void TextWindow::Fetch(const std::string& url, CancelToken token) {
    if (IsWebAddress(url)) {
        Platform::HttpGet(this, url, token, [this, token](std::optional<std::string> body) {
            if (body) {
                Reveal(std::move(*body), token);
            }
        });
        return;
    }
    OnlineLink::Client().FetchDocument(url, Lifetime(), [this, token](bool success, const std::string& text) {
        if (success) {
            Reveal(text, token);
        }
    });
}

// `document` is taken by value because the coroutine goes on after the fetch's callback, and its
// string, are gone.
Task TextWindow::Reveal(std::string document, CancelToken token) {
    co_await WaitUntil([this] { return !popIn.IsActive(); }, token);
    discTmp->SetPlain(document);
    reveal = Animate(discTmp).Reveal(kRevealTime);
}

void TextWindow::Hide() {
    tokenSource.Cancel();
    entity->SetActive(false);
}

}  // namespace tolvane
