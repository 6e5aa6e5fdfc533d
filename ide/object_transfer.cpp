#include "ide/object_transfer.h"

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

std::string portProblemText(const std::string& port, link::SerialPort::Problem problem,
                            const std::string& reason) {
  using Problem = link::SerialPort::Problem;
  switch (problem) {
    case Problem::NotATerminal:
      return port + " n'est pas un port série";
    case Problem::InUse:
      return "Le port " + port + " est déjà utilisé\r" + reason;
    case Problem::CannotOpen:
      return "Impossible d'ouvrir le port " + port + "\r" + reason;
    case Problem::None:
    case Problem::CannotSetUp:
      break;
  }
  return "Impossible de régler le port " + port + "\r" + reason;
}

}  // namespace quarnel
