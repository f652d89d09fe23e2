#pragma once

#include "Mapper.h"

// One frequently asked question with its answer and, maybe, an illustration.
class Faqs
{
public:
    std::optional<qint64> idFaqPrl;
    std::optional<qint64> numeroFaq;
    std::optional<QString> pregunta;
    std::optional<QString> respuesta;
    // Absent or empty: the question has no illustration.
    std::optional<QString> urlImagen;
    // Whether the row is unfolded. Screen state, never part of the JSON: the list sets it on
    // every record it loads.
    std::optional<bool> expand;

    static std::shared_ptr<Faqs> make() { return std::make_shared<Faqs>(); }
    void mapping(const Mapper &map)
    {
        map.read(idFaqPrl, QLatin1StringView("idFaqPrl"));
        map.read(numeroFaq, QLatin1StringView("numeroFaq"));
        map.read(pregunta, QLatin1StringView("pregunta"));
        map.read(respuesta, QLatin1StringView("respuesta"));
        map.read(urlImagen, QLatin1StringView("urlImagen"));
    }
};
