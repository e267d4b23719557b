#pragma once

namespace tolvane {

/// Switches for developers.
struct GlobalData {
    static inline bool ResetAll = false;          ///< Deletes every stored preference at boot.
    static inline bool resetPlayerLogin = false;  ///< Forgets the stored login before going online.
    static inline bool log = false;               ///< Shows diagnostic messages.
};

}  // namespace tolvane
