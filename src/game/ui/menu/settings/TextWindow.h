#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

/// A pop-up that fetches a document and shows it as plain text. If the fetch fails it goes on saying that it
/// is loading.
class TextWindow final : public Component {
public:
    void Describe(Fields& fields) override;

    /// `url` is a web address, or the name of a document of the online service.
    void Activate(const std::string& url);
    void Hide();

private:
    void OnLoad() override;

    void PopIn();
    void Fetch(const std::string& url, CancelToken token);
    Task Reveal(std::string document, CancelToken token);

    Ref<AudioSource> aS;
    Ref<Image> bgImg;
    Ref<Widget> winRt;
    Ref<Button> backBtn;
    Ref<Button> skipBtn;  ///< Covers everything during the pop-in.
    Ref<ScrollView> scroll;
    Ref<Text> discTmp;

    CancelSource tokenSource;
    Sequence popIn;
    Tween reveal;
};

}  // namespace tolvane
