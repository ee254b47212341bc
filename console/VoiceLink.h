// What the calling console asks of the voice link beside it. The floor's composition answers
// with the voice part (links::VoiceDispatch).
#pragma once

namespace console {

class VoiceLink {
public:
    virtual ~VoiceLink() = default;

    virtual void SendLevels() = 0;   // the voice companion hears the ticked levels
    virtual void KeyReleased() = 0;  // a key of the floor window went up
    virtual void BlockKeys() = 0;    // typed keys hold the voice commands back
};

}  // namespace console
