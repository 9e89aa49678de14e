#pragma once
// Where the settings live and when they are read: one file per user, "Settings/<user>/appsettings.pdk"
// below the start directory, and the factory settings, copied from the program's resource to
// "factory.pdk" whenever they are used. Handlers of applications the factory settings do not know (the
// profiles' handlers) may bring first-start settings of their own, which stand in for the missing
// factory blocks. All paths are relative to the working directory, which every command that moves it
// puts back.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class AppRegistry;
class CAppHandler;

class SettingsStore {
public:
    // Supplies the factory settings text; nothing when the program has none.
    using FactoryText = std::function<std::optional<std::string_view>()>;

    static constexpr std::string_view userSettingsFileName = "appsettings.pdk";
    static constexpr std::string_view factoryFileName = "factory.pdk";
    // Gives a handler its own first-start settings and says true; false when it has none.
    using HandlerDefaults = std::function<bool(CAppHandler& handler)>;

    // The user running the program and the factory text from the program's resources.
    explicit SettingsStore(AppRegistry& registry);
    // `userName` names the user's folder; one that would steer the path becomes "Default".
    SettingsStore(AppRegistry& registry, std::optional<std::string_view> userName, FactoryText factoryText);

    // "./Settings/<user>": the folder of the user's settings file.
    std::filesystem::path userSettingsFolder() const;
    // The user's folder name, also what "Save as Setting" suggests.
    const std::string& userFolderName() const { return userFolder_; }

    // Writes every setting to the user's file, creating the user's folder (one level) when missing.
    // When the folder can be neither entered nor created, says so in a message box and saves nothing.
    void saveUserSettings();
    // Reads the user's file; a missing folder or file silently changes nothing.
    void loadUserSettings();
    // Rewrites "factory.pdk" from the factory text, byte for byte; without a text, or when the file
    // cannot be written, an older copy stays.
    void writeFactorySettingsFile();
    // Where handlers without a factory block get their first-start settings; none by default.
    void setHandlerDefaults(HandlerDefaults defaults) { handlerDefaults_ = std::move(defaults); }

    // Gives every handler without an assigned axis its factory block, when "factory.pdk" has one of
    // exactly its name, or else its own first-start settings (setHandlerDefaults). Reading the factory
    // file also takes its allow-switch flag; a handler's own settings leave the flag alone.
    void applyFactoryDefaults();
    // Rewrites "factory.pdk" and reads the factory block named exactly like the handler at
    // `applicationIndex` (registry order) into it, or, when the factory settings have none, gives it its
    // own first-start settings; its maps and the functions the block names are overwritten, everything
    // else stays. An index beyond the registry only rewrites the file.
    void restoreFactorySettings(unsigned applicationIndex);

private:
    bool isUnconfigured(const CAppHandler& handler) const;
    // The factory block of exactly the handler's name, else the handler's own first-start settings.
    void applyDefaultsOf(CAppHandler& handler);

    AppRegistry& registry_;
    std::string userFolder_;
    FactoryText factoryText_;
    HandlerDefaults handlerDefaults_;
};
