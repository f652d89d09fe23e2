<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>Quelvora</name>
    <message>
        <source>Cargando</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Ups!</source>
        <translation>Oops!</translation>
    </message>
    <message>
        <source>Parece que ha habido algún problema. Vuelve a intentarlo en un rato</source>
        <translation>Something seems to have gone wrong. Please try again in a while</translation>
    </message>
    <message>
        <source>Prevención Quelvora</source>
        <translation>Prevención Quelvora</translation>
    </message>
    <message>
        <source>Prevención de riesgos laborales</source>
        <translation>Occupational risk prevention</translation>
    </message>
    <message>
        <source>Noticias</source>
        <translation>News</translation>
    </message>
    <message>
        <source>Publicaciones</source>
        <translation>Publications</translation>
    </message>
    <message>
        <source>Preguntas</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Preguntas frecuentes</source>
        <translation>Frequently asked questions</translation>
    </message>
    <message>
        <source>Contacto</source>
        <translation>Contact</translation>
    </message>
</context>
</TS>
