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
    <message>
        <source>fuente:</source>
        <translation>source:</translation>
    </message>
    <message>
        <source>No hay noticias disponibles</source>
        <translation>No news available</translation>
    </message>
    <message>
        <source>Ajustes noticias</source>
        <translation>News settings</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Abrir en el navegador</source>
        <translation>Open in the browser</translation>
    </message>
    <message>
        <source>Ajusta las noticias en función de tu encuadre</source>
        <translation>Adjust the news to your framing</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Comunidad:</source>
        <translation>Community:</translation>
    </message>
    <message>
        <source>Comunidades</source>
        <translation>Communities</translation>
    </message>
    <message>
        <source>Debes seleccionar la comunidad</source>
        <translation>You must select the community</translation>
    </message>
    <message>
        <source>Ningún Resultado</source>
        <translation>No results</translation>
    </message>
    <message>
        <source>Provincia:</source>
        <translation>Province:</translation>
    </message>
    <message>
        <source>Provincias</source>
        <translation>Provinces</translation>
    </message>
    <message>
        <source>Resetear las noticias y volver a traerlas todas en función de mi nuevo encuadre</source>
        <translation>Reset the news and fetch them all again for my new framing</translation>
    </message>
    <message>
        <source>Resetear noticias</source>
        <translation>Reset news</translation>
    </message>
    <message>
        <source>Sector:</source>
        <translation>Sector:</translation>
    </message>
    <message>
        <source>Sectores</source>
        <translation>Sectors</translation>
    </message>
    <message>
        <source>Todas las comunidades</source>
        <translation>All communities</translation>
    </message>
    <message>
        <source>Todas las provincias</source>
        <translation>All provinces</translation>
    </message>
    <message>
        <source>Todas los sectores</source>
        <translation>All sectors</translation>
    </message>
    <message>
        <source>Todos los sectores</source>
        <translation>All sectors</translation>
    </message>
    <message>
        <source>*** Todas las comunidades ***</source>
        <translation>*** All communities ***</translation>
    </message>
    <message>
        <source>*** Todas las provincias ***</source>
        <translation>*** All provinces ***</translation>
    </message>
    <message>
        <source>*** Todos los sectores ***</source>
        <translation>*** All sectors ***</translation>
    </message>
</context>
</TS>
