// The synthesiser's output on the system's keyboard, through the platform
// layer's connection of the calling thread (the player's own).
#include "keymacros/key_output.h"

#include "platform/host/input_services.h"
#include "platform/host/temporary_keys.h"

namespace {

// Forwards each request of the synthesiser to the platform layer and hands the result back
// unchanged, so a refused key event reaches the caller as false. It keeps no state of its own.
class PlatformKeyOutput : public KeyOutput
{
public:
    bool KeyEvent(uint8_t virtualKey, uint8_t scanCode, uint32_t flags) override
    {
        return platform::KeybdEvent(virtualKey, scanCode, flags);
    }
    bool CharKeyEvent(char32_t ch, uint32_t flags) override
    {
        return platform::CharKeyEvent(ch, flags);
    }
    // KeySender calls this once its run is finished, after letting up the keys still down, and not
    // after each character.
    void RestoreKeymap() override { platform::RestoreTemporaryKeys(); }
    void Pause(unsigned long milliseconds) override { platform::Sleep(milliseconds); }
    int16_t KeyScan(char32_t ch, bool shifted) override { return platform::VkKeyScan(ch, shifted); }
    unsigned ScanCode(unsigned virtualKey) override
    {
        // The mapping mode asks for virtual key to scan code; KeySender narrows the result to
        // eight bits before it passes it to KeyEvent.
        return platform::MapVirtualKey(virtualKey, platform::MAPVK_VK_TO_VSC);
    }
    int16_t KeyState(int virtualKey) override { return platform::GetKeyState(virtualKey); }
    bool KeyboardState(uint8_t state[256]) override { return platform::GetKeyboardState(state); }
    bool AnyKeyDown() override { return platform::IsAnyKeyDown(); }
};

} // namespace

std::unique_ptr<KeyOutput> CreatePlatformKeyOutput()
{
    return std::make_unique<PlatformKeyOutput>();
}
