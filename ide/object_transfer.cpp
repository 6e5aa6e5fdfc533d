#include "ide/object_transfer.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace quarnel {

ObjectTransfer::ObjectTransfer(link::Channel& channel, link::OutgoingFile file,
                               link::SessionOptions options)
    : total_(file.bytes.size()) {
  options.cancelled = [this] { return cancelled_.load(); };
  thread_ = std::thread([this, &channel, file = std::move(file), options = std::move(options)] {
    link::Session session(channel, options, &progress_);
    link::Result result = session.send({file});
    {
      std::lock_guard<std::mutex> hold(mutex_);
      result_ = std::move(result);
    }
    finished_.store(true);
  });
}

ObjectTransfer::~ObjectTransfer() {
  cancel();
  if (thread_.joinable()) thread_.join();
}

link::Result ObjectTransfer::result() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return result_;
}

std::string transferResultText(const std::string& objectName, std::uint64_t bytes,
                               const link::Result& result) {
  using link::Failure;
  switch (result.failure) {
    case Failure::None:
      return objectName + " envoyé à la calculatrice\r(" + std::to_string(bytes) + " octets)";
    case Failure::NoAnswer:
      return "Pas de réponse de la calculatrice\rEst-elle reliée et en attente (RECV ou SERVER) "
             "à 9600 bauds ?";
    case Failure::RemoteError:
      return "La calculatrice a arrêté le transfert :\r" + result.detail;
    case Failure::LineError:
      return "Erreur sur la ligne série :\r" + result.detail;
    case Failure::FileError:
      return "Envoi impossible :\r" + result.detail;
    case Failure::Refused:
      return "La calculatrice a refusé " + objectName;
    case Failure::Cancelled:
      return "Envoi de " + objectName + " annulé";
  }
  return {};
}

namespace {

// The system's reason in French for the errors a serial port usually gives;
// the others keep the system's own words.
std::string systemErrorText(int error) {
  switch (error) {
    case 0:
      return {};
    case ENOENT:
      return "Ce port n'existe pas (calculatrice branchée ?)";
    case EACCES:
    case EPERM:
      return "Accès refusé (droits du groupe dialout ?)";
    case ENXIO:
    case ENODEV:
      return "Aucun appareil ne répond derrière ce port";
    case EBUSY:
      return "Le port est occupé";
    case EIO:
      return "Erreur d'entrée-sortie sur le port";
    default:
      return std::string("Erreur système : ") + std::strerror(error);
  }
}

std::string withReason(const std::string& text, int error) {
  const std::string reason = systemErrorText(error);
  return reason.empty() ? text : text + "\r" + reason;
}

}  // namespace

std::string portProblemText(const std::string& port, link::SerialPort::Problem problem,
                            int systemError) {
  using Problem = link::SerialPort::Problem;
  switch (problem) {
    case Problem::NotATerminal:
      return port + " n'est pas un port série";
    case Problem::InUse:
      return withReason("Le port " + port + " est déjà utilisé par un autre programme",
                        systemError);
    case Problem::CannotOpen:
      return withReason("Impossible d'ouvrir le port " + port, systemError);
    case Problem::None:
    case Problem::CannotSetUp:
      break;
  }
  return withReason("Impossible de régler le port " + port, systemError);
}

std::string nameProblemText(const std::string& name) {
  return "La calculatrice ne peut pas prendre le nom " + name +
         "\r(de 1 à 127 lettres et chiffres, commençant par une lettre)";
}

}  // namespace quarnel
