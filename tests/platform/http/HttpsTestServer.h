#pragma once
// A loopback HTTPS server for tests: a CA and a server certificate for "localhost" made with
// the openssl command, and Python's http.server serving `root` over TLS.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport
{
class HttpsTestServer
{
public:
    // Makes certificates in `workDir` and serves `root`. Check Ok() before use. `serverScript`
    // (a file of the fixtures folder) replaces the plain file server; `extra` follows its arguments.
    HttpsTestServer(const std::string& workDir, const std::string& root, const std::string& serverScript = "http/https_server.py",
                    const std::vector<std::string>& extra = {})
    {
        m_CaFile = workDir + "/ca.pem";
        std::string d = "'" + workDir + "'";
        std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        std::string script =
            "cd " + d + " && openssl req -x509" + ec + " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Test CA'" +
            " && openssl req" + ec + " -keyout server.key -out server.csr -subj '/CN=localhost'" +
            " && printf 'subjectAltName=DNS:localhost\\nbasicConstraints=CA:FALSE\\n' > ext.cnf" +
            " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem" +
            " -days 2 -extfile ext.cnf" +
            // A second, self-made CA that the client does not trust.
            " && openssl req -x509" + ec + " -keyout other.key -out other.pem -days 2 -subj '/CN=Other CA'";
        if (std::system(("(" + script + ") >/dev/null 2>&1").c_str()) != 0)
        {
            m_Error = "openssl could not make the test certificates";
            return;
        }
        int out[2];
        if (pipe(out) != 0)
        {
            m_Error = "pipe failed";
            return;
        }
        std::string server = std::string(GAME_FIXTURES_DIR) + "/" + serverScript;
        std::string cert = workDir + "/server.pem";
        std::string key = workDir + "/server.key";
        m_Pid = fork();
        if (m_Pid == 0)
        {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<std::string> args = {"python3", server, root, cert, key};
            args.insert(args.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execvp("python3", argv.data());
            _exit(127);
        }
        close(out[1]);
        FILE* in = fdopen(out[0], "r");
        if (!in || std::fscanf(in, "%d", &m_Port) != 1) m_Error = "the test server did not start";
        if (in) std::fclose(in);
    }
    ~HttpsTestServer()
    {
        if (m_Pid > 0)
        {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
    }
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    bool Ok() const { return m_Error.empty() && m_Port > 0; }
    const std::string& Error() const { return m_Error; }
    const std::string& CaFile() const { return m_CaFile; }
    int Port() const { return m_Port; }
    std::string Url(const std::string& path, const std::string& host = "localhost") const
    {
        return "https://" + host + ":" + std::to_string(m_Port) + path;
    }

private:
    std::string m_CaFile;
    std::string m_Error;
    pid_t m_Pid = -1;
    int m_Port = 0;
};
}  // namespace testsupport
