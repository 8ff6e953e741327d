#pragma once
// The first scene's start-up component: brings up the frame and the services, checks the cloud
// back end, starts the game at the title, and restarts it without reloading the scene.
#include <functional>

#include "frame/SObject.h"

class Initialization : public SObject
{
public:
    // Builds the first scene (UI root and camera, the audio-source objects, the character camera)
    // with its tagged objects and the start-up object carrying this component, which starts the
    // game. The game binary calls this once after the renderer is up.
    static Initialization* CreateFirstScene();
    // Registers the game's component types by the names screen templates use.
    static void RegisterComponentTypes();

    void DisposeObject() override {}

    void DefaultInit();
    void InitToReady();
    void InitFirebase();
    void StartGame();
    void CallCheckInternetPopUp();
    void ReStart();
    void RestartForAccountLink();

    // Start-up state, for tools and tests.
    enum class Stage
    {
        Created,
        WaitingForDependencies,
        DependenciesFailed,
        Started,
        WaitingForNetwork,
        Download,
    };
    Stage GetStage() const { return m_Stage; }
    int RestartCount() const { return m_RestartCount; }
    // The four audio channels by tag and the sound folders.
    static void SetupSoundChannels();

protected:
    void Awake() override;

private:
    void OpenDownload();
    // The download once the internet is reachable; until then the popup that asks again.
    void OpenDownloadWhenReachable();

    Stage m_Stage = Stage::Created;
    int m_RestartCount = 0;
    bool m_Started = false;
};
